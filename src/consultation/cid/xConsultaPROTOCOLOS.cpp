/*
 * Lists protocols in a modal picker and gives back the INDICE of the row left current. ShowCid10
 * loads the opening list and runs the dialog, Pesquisa replaces that list according to the typed
 * text, and CID10 reads the row after the dialog closes. All three share Query1, so the result
 * must be read before the next call changes it.
 */
#include "consultation/cid/xConsultaPROTOCOLOS.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

const QString kPrimeiraLinha = QStringLiteral("SELECT FIRST 18 INDICE, TITULO FROM CIDPROT1");

}  // namespace WS_UNIDADE
}  // namespace

TConsultaProtocolos::TConsultaProtocolos(QWidget* parent) : TConsultaEspecializada(parent, nullptr, 100)
{
    setWindowTitle(QStringLiteral("Consulta por Protocolos"));
    const auto& c = Dados->conexoes();
    Query1 = new db::DataSet(c.Fatura, c.TransFatura, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DataSource->setDataSet(Query1);
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice"), 60);
    DBGrid1->addColumn(QStringLiteral("TITULO"), QStringLiteral("Descrição"), 400);
    CaixaAlta = true;
}

TConsultaProtocolos::~TConsultaProtocolos() = default;

int TConsultaProtocolos::ShowCid10()
{
    // Starts from the first titles on each showing, dropping the last search; a null title fails
    // the comparison and is left out.
    trocaLista(*Query1,
               {WS_UNIDADE::kPrimeiraLinha, QStringLiteral("WHERE titulo >= ' '"),
                QStringLiteral("ORDER BY TITULO"), QStringLiteral("ASC")},
               {});
    return ui::Modal::exec(*this);
}

QString TConsultaProtocolos::CID10() const
{
    return Query1->active() && !Query1->isEmpty() ? Query1->field(QStringLiteral("INDICE")).asString() : QString();
}

void TConsultaProtocolos::FormActivate()
{
    w_Busca->clear();
}

// Typing "cis" lists titles from 'CIS' on, while "%cis%" lists those that contain it.
void TConsultaProtocolos::Pesquisa()
{
    const QString texto = SemBrancosFinais(w_Busca->text()).toUpper();
    const bool padrao = texto.startsWith(QLatin1Char('%'));
    trocaLista(*Query1,
               {WS_UNIDADE::kPrimeiraLinha,
                padrao ? QStringLiteral("WHERE UPPER(TITULO) LIKE CAST(:BUSCA AS VARCHAR(200))")
                       : QStringLiteral("WHERE UPPER(TITULO) >= CAST(:BUSCA AS VARCHAR(200))"),
                QStringLiteral("ORDER BY TITULO"), QStringLiteral("ASC")},
               {{QStringLiteral("BUSCA"), texto}});
}

bool TConsultaProtocolos::teclaBusca(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    // The arrows count as handled even with nothing to move through.
    if (!Query1->active() || Query1->isEmpty())
        return true;
    if (event->key() == Qt::Key_Down)
        Query1->next();
    else
        Query1->prior();
    escreveBusca(Query1->field(QStringLiteral("TITULO")).asString());
    return true;
}
