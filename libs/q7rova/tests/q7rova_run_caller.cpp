// Calls the library's run entry as the steady-state engine does and exits with
// its stage code; copied into a program folder of the test's own.
extern "C" int Q7ROVA_Run(void);

int main()
{
    return Q7ROVA_Run();
}
