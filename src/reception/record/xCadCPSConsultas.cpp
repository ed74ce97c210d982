// The header's coded fields filled from the shared look-up dialogs, the quick-fill keys of
// the guide and validity fields, and the hints the header shows on a click.
#include <QComboBox>
#include <QDate>

#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/consulta/xConsulta.h"
#include "data/xCampoCID.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

namespace {

// Turns a key, a button or a click on the attendance header into a dialog, a column value or a
// tooltip. The dialogs are created on first use and then shared, so callers load their inputs
// before each showing and read the choice only when the showing returns 1. Values land in the
// current row of CPS1, or of CPS5 for the diagnosis grid. Whether CPS1 is in Browse decides the
// rest: some handlers open the edit themselves, others leave the row alone. Key handlers return
// true once the key is used up, even if nothing was written.
db::DataSet& cps()
{
    return *Dados->CPS1;
}

// Only Browse counts, so a row being inserted is treated like one being edited.
bool navegando()
{
    return cps().state() == db::State::Browse;
}

// One dialog object serves several kinds of search, so its label is set again on each call;
// otherwise it would still show the kind of the previous search.
TConsulta& consulta(const QString& tipo)
{
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(tipo);
    return *Consulta;
}

TConsultaMedicos& consultaMedicos()
{
    if (!ConsultaMedicos)
        CriaConsultaMedicos();
    return *ConsultaMedicos;
}

// Qt gives the same code for "a" and "A", so one range covers both cases. Digits and accented
// letters such as Ç fall outside it.
bool letra(int tecla)
{
    return tecla >= Qt::Key_A && tecla <= Qt::Key_Z;
}

// The CID chosen for the procedure of the header, or empty.
QString cidDoProcedimento()
{
    TConsulta& c = consulta(QStringLiteral("CID10Proc"));
    // The dialog takes the header's main code as its input, so it is set before the showing. A
    // dialog closed without a choice gives an empty string, which escreveSeEditando then ignores.
    c.CodigoAMB = cps().field(QStringLiteral("PRINCIPAL")).asString();
    return c.ShowCid10Proc() == 1 ? c.CID10Proc() : QString();
}

// The quiet way to write: an empty value never clears the column, and a browsed row is left
// unchanged without a message.
void escreveSeEditando(const char* coluna, const QString& valor)
{
    if (!valor.isEmpty() && !navegando())
        cps().field(QLatin1String(coluna)).setValue(valor);
}

}  // namespace

// ---------------------------------------------------------------- look-ups

void TCad_CPS::escolheCID(const QString& coluna)
{
    // The edit is opened before the dialog, since the data layer refuses a write to a browsed row.
    // It stays open if the dialog is left without a choice.
    if (navegando())
        cps().edit();
    if (!ConsultaCID)
        CriaConsultaCID();
    ConsultaCID->usuario = QString::number(Dados->UsuarioLogado());
    if (ConsultaCID->ShowCid10() == 1)
        cps().field(coluna).setValue(ConsultaCID->CID10());
}

// F1 alone is taken; other keys go back to the caller, so a code can still be typed. Any field but
// w_CidObito writes to A_CID.
bool TCad_CPS::w_Cid10KeyDown(QWidget* campo, int tecla)
{
    if (tecla != Qt::Key_F1)
        return false;
    escolheCID(campo == priv->w_CidObito ? QStringLiteral("CIDOBITO") : QStringLiteral("A_CID"));
    return true;
}

void TCad_CPS::SB_PesqCidProcClick()
{
    escreveSeEditando("A_CID", cidDoProcedimento());
}

// Searches all through the general CID list, while SpeedButton49Click starts from the header's
// main code. Both write the same column.
void TCad_CPS::SpeedButton48Click()
{
    TConsulta& c = consulta(QStringLiteral("CID10"));
    if (c.ShowCid10() == 1)
        escreveSeEditando("CIDOBITO", c.CID10());
}

void TCad_CPS::SpeedButton49Click()
{
    escreveSeEditando("CIDOBITO", cidDoProcedimento());
}

void TCad_CPS::SB5Click()
{
    TConsultaMedicos& c = consultaMedicos();
    // The doctor already on the record is handed to the dialog before it opens; zero stands for
    // none and is not handed over.
    const int atual = cps().field(QStringLiteral("MEDRESP")).asInteger();
    if (atual != 0)
        c.setA_MEDICOS(QString::number(atual));
    if (c.Show() != 1)
        return;
    // Outside an edit the data layer refuses the write with its own message.
    cps().field(QStringLiteral("MEDRESP")).setValue(c.A_MEDICOS().toInt());
    w_Medico->setFocus();
}

// A letter opens the list as F1 does and is used up, so it is not typed into the field. Unlike
// SB5Click, this starts the edit itself, and only after a doctor was chosen, so a cancelled search
// leaves a browsed record in Browse.
bool TCad_CPS::w_MedicoKeyDown(int tecla)
{
    if (tecla != Qt::Key_F1 && !letra(tecla))
        return false;
    TConsultaMedicos& c = consultaMedicos();
    if (c.Show() == 1 && !c.A_MEDICOS().isEmpty()) {
        if (navegando())
            cps().edit();
        cps().field(QStringLiteral("MEDRESP")).setValue(c.A_MEDICOS().toInt());
    }
    return true;
}

bool TCad_CPS::w_RCMKeyDown(int tecla)
{
    if (tecla != Qt::Key_F1 && tecla != Qt::Key_Space)
        return false;
    // While browsing, the key is still used up but no dialog opens. The same holds in
    // w_SolCNPJKeyDown.
    if (navegando())
        return true;
    TConsulta& c = consulta(QStringLiteral("MEDICOSOL"));
    if (c.ShowMedicoSol() == 1) {
        // Read before the dialog's list moves: each property reads the chosen row.
        const QString crm = c.MedicoSol(), uf = c.UfMedicoSol(), conselho = c.ConselhoMedicoSol();
        // Number, state and council identify the requester together, so the three columns are
        // written from the same chosen row.
        cps().field(QStringLiteral("SOLCREMEB")).setValue(crm);
        cps().field(QStringLiteral("UFCREMEBSOL")).setValue(uf);
        cps().field(QStringLiteral("SOLTIPO")).setValue(conselho);
    }
    return true;
}

bool TCad_CPS::w_SolCNPJKeyDown(int tecla)
{
    if (tecla != Qt::Key_F1 && !letra(tecla))
        return false;
    if (navegando())
        return true;
    TConsulta& c = consulta(QStringLiteral("Clinica"));
    if (c.ShowClinica() == 1)
        escreveSeEditando("SOLCNPJ", c.Clinica());
    return true;
}

bool TCad_CPS::DBGrid1KeyDown(int tecla)
{
    if (tecla != Qt::Key_F1)
        return false;
    DBGrid1EditButtonClick();
    return true;
}

void TCad_CPS::DBGrid1EditButtonClick()
{
    db::DataSet& diagnosticos = *Dados->CPS5;
    // The diagnosis goes into a row already being edited or inserted; this method never starts the
    // edit. CPS5 has its own state, so the header's state plays no part.
    if (!diagnosticos.active() || diagnosticos.state() == db::State::Browse)
        return;
    TConsulta& c = consulta(QStringLiteral("CID10"));
    if (c.ShowCid10() != 1)
        return;
    const QString cid = c.CID10();
    if (!cid.isEmpty() && diagnosticos.state() != db::State::Browse)
        diagnosticos.field(QStringLiteral("CID10")).setValue(cid);
}

void TCad_CPS::w_EspecialidadeEnter()
{
    DestacaCampoFocado(priv->w_Especialidade);
    // Closing and opening runs the query again, and moving to the last row makes the whole list be
    // read.
    priv->EspMed->close();
    priv->EspMed->open();
    priv->EspMed->last();
}

// ---------------------------------------------------------------- quick-fill keys

bool TCad_CPS::teclaDePreenchimento(QWidget* campo, int tecla)
{
    // Qt has separate codes for the main Enter and the keypad one; both move to the next field.
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (campo == priv->w_Autorizacao) {
        if (tecla != Qt::Key_Space)
            return false;
        ui::Dialogs::warning(QStringLiteral("Espaço não é permitido para este campo."));
        return true;
    }
    QString coluna;
    QVariant valor;
    if (campo == priv->w_LocalGuia || campo == priv->DBEdit22 || campo == priv->DBEdit27) {
        coluna = QStringLiteral("LOCALGUIA");
        db::DataSet& empresas = *Dados->Empresas;
        // With no company row at hand the value is an invalid QVariant, and a Space during an edit
        // then writes that to the column.
        valor = empresas.active() && !empresas.isEmpty() ? empresas.field(QStringLiteral("CIDADE")).value() : QVariant();
    } else if (campo == priv->w_ValidadeGuia) {
        coluna = QStringLiteral("VALIDGUIA");
        // Today at midnight: a Space pressed at 14:35 stores the date with 00:00, not the time of
        // the key.
        valor = QDateTime(QDate::currentDate(), QTime(0, 0));
    } else if (campo == priv->w_Validade) {
        coluna = QStringLiteral("A_VALIDADE");
        valor = QDateTime(QDate::currentDate(), QTime(0, 0));
    } else {
        return false;
    }
    if (enter) {
        focusNextChild();
        return true;
    }
    if (tecla != Qt::Key_Space)
        return false;
    // The usual value goes in while the attendance is edited; a browsed one stays as it is.
    if (!navegando())
        cps().field(coluna).setValue(valor);
    // Space is used up even while browsing, so it never reaches the field as a typed character.
    return true;
}

// ---------------------------------------------------------------- hints

void TCad_CPS::w_Cid10MouseDown()
{
    const QString dica = dados::DicaDoCID(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, priv->w_Cid10->text());
    // A blank field clears the tooltip, while a filled code without a hint keeps the one already
    // there.
    if (!dica.isEmpty() || priv->w_Cid10->text().trimmed().isEmpty())
        priv->w_Cid10->setToolTip(dica);
}

void TCad_CPS::w_EspecialidadeMouseDown()
{
    const QString nome = priv->w_Especialidade->currentText();
    if (nome.isEmpty() || !priv->EspMed->active()) {
        priv->w_Especialidade->setToolTip(QString());
        return;
    }
    // The combo shows only the name, so the row is found by name to read its code. This moves the
    // cursor of EspMed.
    priv->EspMed->locate(QStringLiteral("NOME"), nome);
    priv->w_Especialidade->setToolTip(QStringLiteral("Codigo da Especialidade: ") +
                                (priv->EspMed->isEmpty() ? QString() : priv->EspMed->field(QStringLiteral("CODESP")).asString()));
}

void TCad_CPS::w_MatriculaMouseDown()
{
    // Outer blanks are not counted: " 12345 " gives 5.
    const QString matricula = priv->w_Matricula->text().trimmed();
    if (!matricula.isEmpty())
        priv->w_Matricula->setToolTip(QStringLiteral("Tamanho da Matricula Digitada: ") + QString::number(matricula.size()));
}

void TCad_CPS::w_SolCNPJMouseDown()
{
    const QString cnpj = priv->w_SolCNPJ->text();
    if (cnpj.isEmpty()) {
        priv->w_SolCNPJ->setToolTip(QString());
        return;
    }
    db::DataSet& pesquisa = *Dados->PesquisaGeral;
    // PesquisaGeral is a shared query, so it is closed before its text is replaced and closed
    // again once the name is read.
    pesquisa.close();
    pesquisa.sql().setLines({QStringLiteral("SELECT NOME FROM SOLICITANTE"), QStringLiteral("WHERE CNPJ = :CNPJ")});
    pesquisa.param(QStringLiteral("CNPJ")).setValue(cnpj);
    pesquisa.open();
    if (!pesquisa.isEmpty())
        priv->w_SolCNPJ->setToolTip(pesquisa.field(QStringLiteral("NOME")).asString());
    pesquisa.close();
}
