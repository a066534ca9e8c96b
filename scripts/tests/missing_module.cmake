set(VELCOR_MODULES
  platform/os
  velcor/not_built_yet  # listed before its folder exists
)
