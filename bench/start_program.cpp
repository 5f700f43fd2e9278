// The program's start-up as a whole process: exactly what main runs, ended at
// the main window's first painted frame. Built beside the program, so that it
// reads the catalogues and the template and writes rysunek.jpg as it does.
#include "app/program.h"

int main(int argc, char** argv)
{
    return runProgram(argc, argv, ProgramRun::UntilFirstPaint);
}
