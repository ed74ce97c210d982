/*
 * Lists the rows of LAUDOBACTERIA and returns the INDICE of the current one. Showing and
 * activation reopen the list with the condition and order it last had, so rows added in the
 * meantime appear, and the search box can be empty while an earlier filter still applies. Only
 * Pesquisa changes that filter.
 */
#include "data/consulta/pickers/xConsulta_Germes.h"

#include <QPushButton>
#include <QHBoxLayout>
#include <QLineEdit>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Modal.h"
#include "core/xRotinasGrade.h"

TConsulta_Germes* Consulta_Germes = nullptr;

TConsulta_Germes* CriaConsulta_Germes(QWidget* parent)
{
    if (!Consulta_Germes)
        Consulta_Germes = new TConsulta_Germes(parent);
    return Consulta_Germes;
}

void DestroiConsulta_Germes()
{
    delete Consulta_Germes;
}

// The limit of 0 leaves FIRST out of the statement, so the list is not cut to a number of rows.
TConsulta_Germes::TConsulta_Germes(QWidget* parent)
    : TConsultaPorNome(parent, Dados ? Dados->conexoes().Fatura : nullptr, Dados ? Dados->conexoes().TransFatura : nullptr,
                       QStringLiteral("BACTERIA, INDICE FROM LAUDOBACTERIA"), QStringLiteral("BACTERIA"), 0)
{
    setObjectName(QStringLiteral("Consulta_Germes"));
    setWindowTitle(QStringLiteral("Consulta_Germes"));
    resize(520, 430);
    BitBtn2->setText(QStringLiteral("&Cancela"));
    Query1->addField(QStringLiteral("BACTERIA"), db::FieldType::String, 50).displayLabel = QStringLiteral("Descrição do Germe");
    Query1->addField(QStringLiteral("INDICE"), db::FieldType::Integer).displayLabel = QStringLiteral("Codigo");
    DBGrid1->addColumn(QStringLiteral("BACTERIA"), {}, 380);
    DBGrid1->addColumn(QStringLiteral("INDICE"), {}, 60);
    PintaLinhaGrid(*DBGrid1);
}

TConsulta_Germes::~TConsulta_Germes()
{
    if (Consulta_Germes == this)
        Consulta_Germes = nullptr;
}

// On the first use there is no condition yet, so the whole table is listed.
int TConsulta_Germes::ShowModalParts()
{
    reabre();
    return ui::Modal::exec(*this);
}

int TConsulta_Germes::ShowBACTERIA()
{
    return ShowModalParts();
}

int TConsulta_Germes::INDICE() const
{
    if (!Query1->active() || Query1->isEmpty())
        return 0;
    return Query1->field(QStringLiteral("INDICE")).asInteger();
}

void TConsulta_Germes::FormActivate()
{
    const QString texto = Texto;
    // Emptied once taken, so a start text serves a single activation and does not return at the
    // next one.
    Texto.clear();
    w_Busca->setText(texto);
    if (texto.isEmpty())
        w_Busca->clear();
    reabre();
}

void TConsulta_Germes::Pesquisa()
{
    // The text goes in untrimmed, so leading blanks count in the comparison. The match is always
    // "from this name on", never "containing".
    filtraNome(w_Busca->text(), false);
    Busca.Reinicia();
}
