// The choices of the page "Pacientes" that select the account items of a code range: the
// conditions they add to the lists and reports of the patients who received a service.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class DataSet;
}

struct FiltroPacientesServico {
    QString codigo1, codigo2;   // the digits of "Serviços de" and "até"
    QDate data1, data2;         // both days included
    bool todasTabelas = true;   // "Todas"; unticked, the kind below applies
    bool cbhpm = false;         // the kind: fee tables of TISS pattern "06", else the others
    bool ambulatorio = true, emergencia = true, aih = true;
    QString cnes;               // only digits count
};

// The conditions every list shares (the code range, the days, the kind of fee table) on
// the item alias `item` with the code column `codigo` and the date column `data`, the
// fee table being T; their values go into `parametros`.
QStringList CondicoesItens(const FiltroPacientesServico& f, const QString& item, const QString& codigo,
                           const QString& data, QVariantMap& parametros);
// The outpatient items' own conditions: the attendance types ticked (none ticked: no
// row) on C1 and the professional's CNES on M.
QStringList CondicoesAmbulatorio(const FiltroPacientesServico& f, QVariantMap& parametros);
// The conditions as one line ("and ..." each) and their values bound into `ds`.
void AplicaCondicoes(db::DataSet& ds, int linha, const QStringList& condicoes, const QVariantMap& parametros);
