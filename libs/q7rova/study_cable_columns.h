/*
 * Gives the columns of one database record in three parallel forms: an enumerator that serves as
 * an index, the field name as text, and the kind of value. All three follow the same order, so one
 * Column value finds both name and kind; IDCAB, for example, is 3 and picks "IDCAB" and
 * Kind::Text. The two arrays take their length from kColumnCount, the last enumerator. They are
 * inline constants, so several source files can include them and share one definition that needs
 * no set-up at run time.
 */
#pragma once
// The columns of the study-cable table STUDCAB.DBF that the cable record binds,
// in binding order, with the kind each is read as.

#include <array>

namespace q7rova::studcab {

// The values run from 0 without gaps, since no enumerator is given a number, so kColumnCount
// equals the number of columns: 131, with TR_TEMP last at 130. A column put in the middle shifts
// the later values, so its name and its kind have to go in at the same place in both arrays.
enum Column : int {
    IDSTUDY, EXECUNO, CABTITLE, IDCAB, COMMENTS, TAG, INSTALL, INSTSPEC,
    CONDMAT, CONDCON, DRYIMPR, CONLOS, INSTYP, DIELEC, NUMCON, SKIDCON,
    SKNROUNDWI, SHEAMAT, CORRUG, BONDING, LOSFACT, JACKMAT, ARMREIN, ARMBED,
    PERMEAB, ARMSERV, INSUSHI, TAPINPIP, OVERSHEATH, TRANSPO, PIPCONFI, PIPEMAT,
    DUCTBANK, MINSECLE, SECSPAC, RHC, ALFAC, AKP, AKS, RHI,
    COSPHI, EPSILN, RHK, ALFAK, RHS, ALFAS, ALOS, RHJ,
    RHA, ALFAA, RHB, AME, AMT, GAMMA, RHAS, RHT,
    ALFAT, RHO, PIPFAC, AM, AN, NSECT, RHD, NUMBCON,
    CONAREA, CONDIAM, CONSHDI, CONSPAC, CONINDI, CONEQDI, CENTRDIS, RADCIRC,
    VOLTAGE, INSUDIA, INSHIDI, INSTHIC, CINSSHTH, INSSHTH, MESHITH, CIRCIRDI,
    SHEATHDI, SHETHIC, SHINRAD, SHOUTRAD, TAPBIND, TAPBINTH, TAPBINWI, TAPENUM,
    LAYLENG, LAYLENG1, OVSHETDI, OVSHETH, JACKDIA, JACKTHI, ARMBEDTH, ARMSERTH,
    SKINEUDI, SKNSTRAPLG, WIARMDIA, TAPARMDI, SKNEWIDI, ARMWIRDI, TAPARMAR, SKNEWILE,
    ARMWIRLE, SKNEWINU, ARMWIRNU, OVERDIAM, DUPIINDI, DUPIOTDI, SLCSHTH, SLCCONC,
    CORRUGHGT, TAPOVERLAP, TAPWIDTH, TAPTH, ACCFACTOR, DCRESIS, DOVLCSHLD, CONDCNAM,
    INSUCNAM, SHTHCNAM, REINFCNAM, SKIDCNAM, OVSHTHCNAM, ARMBEDCNAM, ARMOURCNAM, ARMSRVCNAM,
    JACKETCNAM, SS_TEMP, TR_TEMP,    kColumnCount
};

// Text stands first and so has the value 0, which is also what an array element left without an
// initializer gets.
enum class Kind { Text, Logical, Number };

// Matched to Column by position alone. Too many names do not compile, but one too few does: the
// names after the gap move up by one and the last element becomes a null pointer.
inline constexpr std::array<const char*, kColumnCount> kColumnNames = {
    "IDSTUDY", "EXECUNO", "CABTITLE", "IDCAB", "COMMENTS", "TAG", "INSTALL", "INSTSPEC", "CONDMAT",
    "CONDCON", "DRYIMPR", "CONLOS", "INSTYP", "DIELEC", "NUMCON", "SKIDCON", "SKNROUNDWI", "SHEAMAT",
    "CORRUG", "BONDING", "LOSFACT", "JACKMAT", "ARMREIN", "ARMBED", "PERMEAB", "ARMSERV", "INSUSHI",
    "TAPINPIP", "OVERSHEATH", "TRANSPO", "PIPCONFI", "PIPEMAT", "DUCTBANK", "MINSECLE", "SECSPAC", "RHC",
    "ALFAC", "AKP", "AKS", "RHI", "COSPHI", "EPSILN", "RHK", "ALFAK", "RHS",
    "ALFAS", "ALOS", "RHJ", "RHA", "ALFAA", "RHB", "AME", "AMT", "GAMMA",
    "RHAS", "RHT", "ALFAT", "RHO", "PIPFAC", "AM", "AN", "NSECT", "RHD",
    "NUMBCON", "CONAREA", "CONDIAM", "CONSHDI", "CONSPAC", "CONINDI", "CONEQDI", "CENTRDIS", "RADCIRC",
    "VOLTAGE", "INSUDIA", "INSHIDI", "INSTHIC", "CINSSHTH", "INSSHTH", "MESHITH", "CIRCIRDI", "SHEATHDI",
    "SHETHIC", "SHINRAD", "SHOUTRAD", "TAPBIND", "TAPBINTH", "TAPBINWI", "TAPENUM", "LAYLENG", "LAYLENG1",
    "OVSHETDI", "OVSHETH", "JACKDIA", "JACKTHI", "ARMBEDTH", "ARMSERTH", "SKINEUDI", "SKNSTRAPLG", "WIARMDIA",
    "TAPARMDI", "SKNEWIDI", "ARMWIRDI", "TAPARMAR", "SKNEWILE", "ARMWIRLE", "SKNEWINU", "ARMWIRNU", "OVERDIAM",
    "DUPIINDI", "DUPIOTDI", "SLCSHTH", "SLCCONC", "CORRUGHGT", "TAPOVERLAP", "TAPWIDTH", "TAPTH", "ACCFACTOR",
    "DCRESIS", "DOVLCSHLD", "CONDCNAM", "INSUCNAM", "SHTHCNAM", "REINFCNAM", "SKIDCNAM", "OVSHTHCNAM", "ARMBEDCNAM",
    "ARMOURCNAM", "ARMSRVCNAM", "JACKETCNAM", "SS_TEMP", "TR_TEMP",};

// Same positions as Column, six to a row: the first row covers IDSTUDY to TAG, which makes EXECUNO
// at 1 a Number and TAG at 5 the one Logical. Positions 119 to 128, CONDCNAM to JACKETCNAM, are
// Text again, and the last two are Numbers. The lambda runs at once and keeps the alias K out of
// the namespace.
inline constexpr std::array<Kind, kColumnCount> kColumnKinds = [] {
    using K = Kind;
    return std::array<Kind, kColumnCount>{
        K::Text, K::Number, K::Text, K::Text, K::Text, K::Logical,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
        K::Number, K::Number, K::Number, K::Number, K::Number, K::Text,
        K::Text, K::Text, K::Text, K::Text, K::Text, K::Text,
        K::Text, K::Text, K::Text, K::Number, K::Number,    };
}();

}  // namespace q7rova::studcab
