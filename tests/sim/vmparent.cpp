// A stand-in for perciva in the virtual machine's tests: it starts the
// virtual machine as perciva does, prints its serial device and waits, to be
// killed as perciva might be.

#include "errors.h"
#include "virtualmachine.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    perciva::machine::VirtualMachine machine;
    QObject::connect(&machine, &perciva::machine::VirtualMachine::named, [](const QString &device) {
        std::printf("%s\n", qPrintable(device));
        std::fflush(stdout);
    });
    QObject::connect(&machine, &perciva::machine::VirtualMachine::failed, [](const std::string &message) {
        std::fprintf(stderr, "%s\n", message.c_str());
        QCoreApplication::exit(1);
    });
    try {
        machine.start();
    } catch (const perciva::Error &e) {
        std::fprintf(stderr, "%s\n", e.message.c_str());
        return 1;
    }
    return QCoreApplication::exec();
}
