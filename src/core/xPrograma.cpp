/*
 * Gives the program-wide values their single definition, empty or false until assigned.
 */
#include "core/xPrograma.h"

QString NomeSistema;
QString IPMaquina;
QString VersaoSistema;
QString URLIndice;
bool ProducaoPorUnidadeAtiva = false;

QStringList VetorConfig;
QStringList VetorConfigVal;
