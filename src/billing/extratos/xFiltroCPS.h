// "Filtrar Atendimento": the criteria of a billing clerk's search over the attendances; on
// "&Filtrar" Dados.CPSPesquisa's lines 2 and 3 are rewritten (xFiltroCPSConsulta.h) and the
// list opened. Made once per attendance record and kept, so every choice survives.
#pragma once

#include <QDialog>

#include "billing/extratos/xFiltroCPSConsulta.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace ui {
class DBLookupComboBox;
}

class TFiltroCPS : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroCPS(QWidget* parent = nullptr);
    // The dialog of an owner, made at its first use.
    static TFiltroCPS& De(QWidget& dono);

    QCheckBox *cbConvenio, *cbAtendimento, *cbFatura, *cbSaida, *cbTipo, *cbSituacao, *cbUsuario, *cbAberto,
        *cbFechado, *cbPropria, *cbConferencia, *cbCID, *cbAUTORIZACAO, *CheckBox1, *dayHospital, *cbDepto,
        *cbCPSNulo, *cb10digitos, *cbCPS, *cbListaCPS;
    QLineEdit *edConvenio1, *w_Guia, *EdFatura, *edMedico, *Procedimento1, *Procedimento2, *w_CPS;
    ui::DBLookupComboBox *w_Convenio, *w_Medico, *w_TipoAtende, *w_Especialidade, *w_Depto;
    QDateEdit *Atendimento1, *Atendimento2, *Fatura1, *Fatura2, *Saida1, *Saida2;
    QComboBox* cbxSituacao;
    QPushButton *Filtrar, *CancelarFiltro, *Fechar;

    void FiltrarClick();
    void CancelarFiltroClick();
    // F1 in the plan and professional boxes: their lookups, the choice copied into box and list.
    void edConvenio1F1();
    void edMedicoF1();
    extrato::CriteriosFiltroCPS Criterios() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* event) override;

private:
    void mascaras();
};
