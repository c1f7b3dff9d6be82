// The stand-in's fault commands: one line read into a fault and given to the service.
#include "faultcommand.h"

#include <map>
#include <sstream>

namespace {

// Error may be null when the caller does not want the reason; the result is false either way.
bool Refuse(std::string* Error, const std::string& Why) {
    if (Error)
        *Error = Why;
    return false;
}

// "*" becomes the empty path, the one standing for every path.
std::string PathOf(const std::string& Word) {
    return Word == "*" ? std::string() : Word;
}

} // namespace

bool RunFaultCommand(StandinService& Service, const std::string& Line, std::string* Error) {
    std::istringstream Words(Line);
    std::string Verb;
    // A line with no words or a first word starting with "#" does nothing. The check of Verb[0] is
    // reached only after a successful read, so Verb holds at least one character.
    if (!(Words >> Verb) || Verb[0] == '#')
        return true;
    if (Verb == "clear") {
        std::string Path;
        // "clear" with a path clears only that path's fault; without one it clears them all.
        if (Words >> Path)
            Service.ClearFault(PathOf(Path));
        else
            Service.ClearFaults();
        return true;
    }
    if (Verb != "fault")
        return Refuse(Error, "unknown command: " + Verb);

    using Kind = StandinService::FaultKind;
    // Names accepted after the path, one for each kind of fault.
    static const std::map<std::string, Kind> Kinds = {
        {"error", Kind::ErrorCode},      {"notjson", Kind::NotJson}, {"html", Kind::Html},
        {"500", Kind::Http500},          {"empty", Kind::EmptyBody}, {"stall", Kind::Stall},
        {"close", Kind::CloseConnection}};
    std::string Path, KindName;
    // Both the path and the kind are required; nothing is changed yet when they are missing.
    if (!(Words >> Path >> KindName))
        return Refuse(Error, "usage: fault PATH KIND [CODE [MESSAGE]]");
    const auto Found = Kinds.find(KindName);
    if (Found == Kinds.end())
        return Refuse(Error, "unknown fault: " + KindName);
    StandinService::Fault F;
    F.Kind = Found->second;
    // Only the error kind reads a code; any words after the kind of other faults are ignored.
    if (F.Kind == Kind::ErrorCode) {
        if (!(Words >> F.Code))
            return Refuse(Error, "an error fault needs its code");
        // The message is the rest of the line after leading blanks and may be empty.
        std::getline(Words >> std::ws, F.Message);
    }
    // Setting the fault comes after all parsing, so a refused line leaves the service unchanged.
    Service.SetFault(PathOf(Path), F);
    return true;
}
