#pragma once
// The whole state of one steady-state run: every value the engine's routines
// share, grouped as the routines that own them group them, under the names the
// engine gives them. The driver makes one per run and hands it by reference to
// every routine that reads or writes it; a new run starts from a fresh one.
// The engine's files and channels (engines/common) stay per process.

#include "engines/kestw/air_external_resistance.h"
#include "engines/kestw/armour_loss_factor.h"
#include "engines/kestw/backfill_gb_factor.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_description_echo.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/duct_fill.h"
#include "engines/kestw/earth_surface_layer.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/finite_element_handoff.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/insulation_thermal_resistance.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/metallic_element_table.h"
#include "engines/kestw/metallic_layer_data.h"
#include "engines/kestw/metallic_network_solution.h"
#include "engines/kestw/metallic_resistance.h"
#include "engines/kestw/moisture_migration.h"
#include "engines/kestw/network_equations.h"
#include "engines/kestw/network_loss_factors.h"
#include "engines/kestw/network_shared_values.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/sheath_filaments.h"
#include "engines/kestw/sheath_loss_factor.h"
#include "engines/kestw/short_circuit_case.h"
#include "engines/kestw/short_circuit_rating.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_report.h"
#include "engines/kestw/transient_option_input.h"
#include "engines/kestw/xml_report.h"

namespace engines::kestw {

struct SteadyStateRun : RunControlState,
                        AirDissipationState,
                        CableFlagsState,
                        CaseRecordState,
                        InstallationState,
                        StatusRecordsState,
                        CircuitPhasesState,
                        CableConstructionState,
                        CableDescriptionState,
                        ConductorResistanceState,
                        MetallicResistanceState,
                        NetworkSharedState,
                        MetallicLayerState,
                        MetallicElementState,
                        NetworkEquationState,
                        MetallicSolutionState,
                        SheathFilamentState,
                        NetworkLossFactorState,
                        ShortCircuitRatingState,
                        ShortCircuitCaseState,
                        CableParametersState,
                        InsulationThermalResistanceState,
                        SheathLossFactorState,
                        ArmourLossFactorState,
                        ExternalThermalResistanceState,
                        DuctFillState,
                        EarthSurfaceState,
                        MoistureMigrationState,
                        BackfillGbFactorState,
                        IterationState,
                        FiniteElementState,
                        TransientOptionInputState,
                        SteadyStateReportState,
                        XmlReportState {
  // Back to the values a new run starts from.
  void Reset() { *this = SteadyStateRun(); }
};

}  // namespace engines::kestw
