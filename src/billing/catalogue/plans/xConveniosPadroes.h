// The defaults a plan of a known operator receives when it is saved (PLANSERV, Bradesco,
// SulAmérica, GEAP, CASSI, Petrobras): registrations, TISS tables and web-service paths
// are fixed; the operators' addresses, sites, phones and web-service hosts are parameter
// rows of the installation (ConvPlanservSite ...), empty until someone fills them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class DataSet;
}

// The installation's value of one of those parameters (BuscaParametro unless told).
using LeitorConfigurado = std::function<QString(const QString& parametro)>;
QString ValorConfigurado(const QString& parametro);

// Fills the empty fields of the plan being saved (blank after trimming) with its type's
// defaults; types 2, 6 and 18 always clear HTML1; ADCAMB and ADCINT are set only while
// `inserindo`. An empty configured value leaves its field alone. `cnpjEmpresa` is the
// hospital's own CNPJ (the credential code of CASSI and Petrobras).
void AplicaPadroesDoTipo(db::DataSet& convenio, bool inserindo, const QString& cnpjEmpresa,
                         const LeitorConfigurado& configurado = ValorConfigurado);

// Every parameter those defaults read (each a row of the parameter catalogue).
QStringList ParametrosDosPadroes();

// The plan type chosen while editing (the radio group): the fields that type overwrites
// (ANS, CNPJ, name, remuneration source and delivery site of CASSI, SulAmérica and
// Bradesco; the registration length of type 19). Petrobras' question is the caller's.
void AplicaEscolhaDoTipo(db::DataSet& convenio, int tipo, const LeitorConfigurado& configurado = ValorConfigurado);
