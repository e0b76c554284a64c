#pragma once
// Subcommands of dvr-bench. Each one prints what it likes for people and
// returns the JSON object that becomes the last line of output.

#include <functional>
#include <map>
#include <string>

#include <QJsonObject>
#include <QStringList>

namespace bench {

// Runs with the arguments after the subcommand name. Throws
// std::runtime_error on failure; the driver then prints {"error": ...}.
using CommandFn = std::function<QJsonObject(const QStringList& args)>;

struct Command {
    std::string usage;
    CommandFn run;
    // True when the command needs a QApplication (widgets, offscreen).
    bool needsGui = false;
};

std::map<std::string, Command>& commands();

struct RegisterCommand {
    RegisterCommand(const std::string& name, Command command) { commands()[name] = std::move(command); }
};

// CPU seconds used by the process so far, and peak resident set in MiB.
double cpuSeconds();
double peakRssMb();

} // namespace bench
