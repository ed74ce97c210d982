/*
 * Lists substances by name and, through EscolheSubstanciaAlergia, writes the chosen code into an
 * allergy data set. Each showing restarts the list at names from "A" on, whatever was searched
 * before, and Pesquisa then moves the start to the typed text. The code is read from the current
 * row of Query1 after the dialog closes, so it must be taken before the next filter.
 */
#include "data/consulta/pickers/xConsulta_Substancia.h"

#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Modal.h"
#include "core/xRotinasGrade.h"

TConsulta_Substancia* Consulta_Substancia = nullptr;

TConsulta_Substancia* CriaConsulta_Substancia(QWidget* parent)
{
    if (!Consulta_Substancia)
        Consulta_Substancia = new TConsulta_Substancia(parent);
    return Consulta_Substancia;
}

void DestroiConsulta_Substancia()
{
    delete Consulta_Substancia;
}

// This list runs on the Almoxa connection and its transaction, and both are null while Dados does
// not exist.
TConsulta_Substancia::TConsulta_Substancia(QWidget* parent)
    : TConsultaPorNome(parent, Dados ? Dados->conexoes().Almoxa : nullptr, Dados ? Dados->conexoes().TransAlmoxa : nullptr,
                       QStringLiteral("SUB_CODIX, SUB_DESC FROM SUBSTANCIAS"), QStringLiteral("SUB_DESC"), 18)
{
    setObjectName(QStringLiteral("Consulta_Substancia"));
    setWindowTitle(QStringLiteral("Selecione uma Substância"));
    resize(520, 430);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    BitBtn2->setText(QStringLiteral("&Cancela"));
    Query1->addField(QStringLiteral("SUB_CODIX"), db::FieldType::Integer).displayLabel = QStringLiteral("Codigo");
    Query1->addField(QStringLiteral("SUB_DESC"), db::FieldType::String, 60).displayLabel = QStringLiteral("Nome da Substância");
    DBGrid1->addColumn(QStringLiteral("SUB_CODIX"), {}, 60);
    DBGrid1->addColumn(QStringLiteral("SUB_DESC"), {}, 380);
    PintaLinhaGrid(*DBGrid1);
}

TConsulta_Substancia::~TConsulta_Substancia()
{
    if (Consulta_Substancia == this)
        Consulta_Substancia = nullptr;
}

// The filter is reset but the order is not: after a click on the code column, the next showing
// lists the 18 lowest codes among the names from "A" on.
int TConsulta_Substancia::ShowModalParts()
{
    filtraNome(QStringLiteral("A"), false);
    return ui::Modal::exec(*this);
}

qint16 TConsulta_Substancia::ShowSUBSTANCIAS()
{
    DBGrid1->setRowSelect(true);
    return qint16(ShowModalParts());
}

int TConsulta_Substancia::SUB_CODIX() const
{
    if (!Query1->active() || Query1->isEmpty())
        return 0;
    return Query1->field(QStringLiteral("SUB_CODIX")).asInteger();
}

void TConsulta_Substancia::FormActivate()
{
    const QString texto = Texto;
    // Taken and emptied in one go, so the start text is used once. The list below still opens from
    // "A" until Pesquisa reads the box.
    Texto.clear();
    w_Busca->setText(texto);
    if (texto.isEmpty())
        w_Busca->clear();
    filtraNome(QStringLiteral("A"), false);
}

void TConsulta_Substancia::Pesquisa()
{
    filtraNome(SemBrancosFinais(w_Busca->text()), false);
    Busca.Reinicia();
}

bool EscolheSubstanciaAlergia(db::DataSet& alergias, QWidget* dono)
{
    // A closed data set has no row to receive the code, so the picker is not even shown.
    if (!alergias.active())
        return false;
    TConsulta_Substancia* c = CriaConsulta_Substancia(dono);
    c->Label3->setText(QStringLiteral("SUBSTANCIAS"));
    // SUB_CODIX gives 0 on an empty list, so confirming without a row counts as no choice and
    // leaves the allergy row untouched.
    if (c->ShowSUBSTANCIAS() != 1 || c->SUB_CODIX() == 0)
        return false;
    // Only a browsing data set changes state here; one already in edit or insert keeps its pending
    // values. The row is not posted, which stays with the caller.
    if (alergias.state() == db::State::Browse)
        alergias.isEmpty() ? alergias.append() : alergias.edit();
    alergias.field(QStringLiteral("PRINCIPIO")).setValue(c->SUB_CODIX());
    return true;
}
