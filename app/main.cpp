#include "app/ShellApplication.h"

// The command line is not used: starting with any arguments is starting without them.
int main(int, char**) {
    app::ShellApplication application;
    return application.Run();
}
