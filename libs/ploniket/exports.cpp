// The entry point: one UpdateDbf per call.
#include "libs/ploniket/ploniket.h"

#include <exception>
#include <string>

#include "libs/ploniket/update_dbf.h"
#include "libs/vessomir/classic_numbers.h"

extern "C" std::int32_t UpdateDbf_Init(QWidget* parent, const char* argumentLine) {
  // The run reads and writes the numbers of tables, scripts and the version
  // file in the C format, whatever locale the calling program runs under.
  const vessomir::ClassicNumbers classic;
  // No exception may cross into the caller: a run that throws has completed nothing.
  try {
    const ploniket::UpdateDbf job(parent, argumentLine ? argumentLine : "");
    return job.isUpdateOk();
  } catch (const std::exception&) {
    return 0;
  }
}
