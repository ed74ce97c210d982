// The page "Serviços - F8": its sub-pages follow the patient shown.
#include <QTabWidget>

#include "registry/Pacientes.h"

void TCad_Pacientes::RecarregaServicos()
{
}
