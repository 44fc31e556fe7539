#include "Demarrage.h"
#include "plateforme/application.h"

int main(int argc, char** argv) {
    plateforme::Application application(argc, argv);
    CreeFiches();
    return application.exec();
}
