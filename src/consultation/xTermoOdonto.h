// "Termo de Consentimento Esclarecido" / "Plano de Tratamento Odontológico": the dental
// treatment plans of one patient (table PLODONTO, two plans side by side per row) and
// the print of the informed-consent term of a plan. A window of its own, not modal; its
// buttons follow the user's rights on this program.
#pragma once

#include <QWidget>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

class QCheckBox;
class QPushButton;
class TDados;

namespace ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
}  // namespace ui

class TTermoOdonto : public QWidget {
    Q_OBJECT
public:
    // The one window, made at first use and kept by `dono`.
    static TTermoOdonto& Instancia(TDados& dados, QWidget* dono);

    TTermoOdonto(TDados& dados, QWidget* parent = nullptr);
    ~TTermoOdonto() override;

    // The program whose rights the buttons follow.
    static QString NomePrograma() { return QStringLiteral("Termo de Consentimento Esclarecido"); }

    int codigopac = 0;
    db::DataSet* PLOdonto;           // the patient's plans, parameter CODIGOPAC
    db::DataSource* xPLOdonto;
    ui::DBGrid* GridPlanos;
    // Plan 1 and plan 2, in the same order.
    ui::DBCheckBox *PREVENCAO, *PREVENCAOTERAPIA, *PREVENCAO2, *PREVENCAOTERAPIA2;
    ui::DBDateEdit *DATAREALIZADA1, *DATAREALIZADA2, *DATAREALIZADA3, *DATAREALIZADA4;
    ui::DBEdit *CIRURGIAORAL, *PERIODONTIA, *DENTISTICA, *ENDODONTIA, *PROTESEFIXA, *PROTESEREMOVIVEL;
    ui::DBEdit *CIRURGIAORAL2, *PREIODONTIA2, *DENTISTICA2, *ENDODONTIA2, *PROTESEFIXA2, *PROTESEREMOVIVEL2;
    ui::DBEdit* OBS1;
    QPushButton *Incluir, *Alterar, *Confirmar, *NaoConfirmar, *Imprimir;
    QCheckBox* DiretoImpressora;     // "Direto p/ Impressora"

    // What the record does: the patient, the list reopened on it, the window shown. The
    // rights of this program are read here.
    void Abre(int paciente);

    void IncluirClick();
    void AlterarClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void ImprimirClick();
    void xPLOdontoStateChange();

private:
    void PLOdontoAfterInsert(db::DataSet& ds);
    void leDireitos();
    TDados& dados_;
    bool podeIncluir_ = false, podeAlterar_ = false;
};
