#pragma once
// The 131 STUDCAB.DBF columns that the finite-element library's reader binds
// by name: what a study-cable table written here must hold for it.
// Shared by the DBF writer's tests and the study-cable table's tests.

namespace velcor::testing {

inline constexpr const char* kStudyCableReaderColumns[] = {
    "IDSTUDY", "EXECUNO", "CABTITLE", "IDCAB", "COMMENTS", "TAG", "INSTALL", "INSTSPEC", "CONDMAT", "CONDCON",
    "DRYIMPR", "CONLOS", "INSTYP", "DIELEC", "NUMCON", "SKIDCON", "SKNROUNDWI", "SHEAMAT", "CORRUG", "BONDING",
    "LOSFACT", "JACKMAT", "ARMREIN", "ARMBED", "PERMEAB", "ARMSERV", "INSUSHI", "TAPINPIP", "OVERSHEATH", "TRANSPO",
    "PIPCONFI", "PIPEMAT", "DUCTBANK", "MINSECLE", "SECSPAC", "RHC", "ALFAC", "AKP", "AKS", "RHI",
    "COSPHI", "EPSILN", "RHK", "ALFAK", "RHS", "ALFAS", "ALOS", "RHJ", "RHA", "ALFAA",
    "RHB", "AME", "AMT", "GAMMA", "RHAS", "RHT", "ALFAT", "RHO", "PIPFAC", "AM",
    "AN", "NSECT", "RHD", "NUMBCON", "CONAREA", "CONDIAM", "CONSHDI", "CONSPAC", "CONINDI", "CONEQDI",
    "CENTRDIS", "RADCIRC", "VOLTAGE", "INSUDIA", "INSHIDI", "INSTHIC", "CINSSHTH", "INSSHTH", "MESHITH", "CIRCIRDI",
    "SHEATHDI", "SHETHIC", "SHINRAD", "SHOUTRAD", "TAPBIND", "TAPBINTH", "TAPBINWI", "TAPENUM", "LAYLENG", "LAYLENG1",
    "OVSHETDI", "OVSHETH", "JACKDIA", "JACKTHI", "ARMBEDTH", "ARMSERTH", "SKINEUDI", "SKNSTRAPLG", "WIARMDIA", "TAPARMDI",
    "SKNEWIDI", "ARMWIRDI", "TAPARMAR", "SKNEWILE", "ARMWIRLE", "SKNEWINU", "ARMWIRNU", "OVERDIAM", "DUPIINDI", "DUPIOTDI",
    "SLCSHTH", "SLCCONC", "CORRUGHGT", "TAPOVERLAP", "TAPWIDTH", "TAPTH", "ACCFACTOR", "DCRESIS", "DOVLCSHLD", "CONDCNAM",
    "INSUCNAM", "SHTHCNAM", "REINFCNAM", "SKIDCNAM", "OVSHTHCNAM", "ARMBEDCNAM", "ARMOURCNAM", "ARMSRVCNAM", "JACKETCNAM", "SS_TEMP",
    "TR_TEMP"};

}  // namespace velcor::testing
