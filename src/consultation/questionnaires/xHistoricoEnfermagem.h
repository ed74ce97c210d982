// The nursing history sheet of the nursing chart, built from the questionnaire
// definitions each time its page is shown: one box for the sections of the history's
// root group, a labelled input per question, the answer fields and the statements of the
// chart's sheet dataset on the model's answer table TAB_HISTORICODEE. The chart hands its
// own components over through HospedeHistoricoEnfermagem and calls the builder from its
// page change.
#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QScrollArea;
class QWidget;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

class HospedeHistoricoEnfermagem {
public:
    virtual ~HospedeHistoricoEnfermagem() = default;

    // The chart form: it owns what the builder makes.
    virtual QWidget* Formulario() = 0;
    virtual QScrollArea* ScrollDados() = 0;
    virtual db::DataSet& TabelaBanco() = 0;
    virtual db::DataSource& hDataSource() = 0;
    // Options of one question (parameter ID_PRONT_PERG; PRONT_RESPOSTA), in key order.
    virtual db::DataSet& Respostas() = 0;
    // Refreshed once the sheet is open.
    virtual QWidget* DBText1() = 0;
    // BitBtn7, BitBtn8, BitBtn10, BitBtn11: first, previous, next and last sheet.
    virtual QList<QAbstractButton*> BotoesNavegacao() = 0;
    virtual void AtivaPaginaEnfermagem() = 0;
    // The chart's enter handler of the master user (DBEdit1Enter).
    virtual void LigaEntrada(QWidget* entrada) = 0;
    // Opens the sheet dataset on the attendance; false after its message.
    virtual bool AbreTabelaFicha(int codigocps) = 0;
    // The main window's current attendance.
    virtual int AtendimentoAtual() = 0;
};

// The model whose answer table holds the nursing history.
QString ModeloHistoricoEnfermagem();
// The root group of the history's sections: the parameter GrupoHistoricoEnfermagem, 52
// when it is not set.
int GrupoHistoricoEnfermagem();

void MontaHistoricoEnfermagem(HospedeHistoricoEnfermagem& host);
