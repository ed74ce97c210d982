/*
 * Loads an attendance's newest dressing record and its lesion rows, and shows them on a body map
 * beside the detail pages. Loading by attendance reopens both datasets and repaints the map; after
 * that, each data change on the lesion source refreshes the header, the highlighted region and the
 * saline controls. Posts and deletes on either dataset share one handler that commits, reopens and
 * repaints.
 */
#include "inpatient/wounds/xTabCurativo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "data/xDados.h"
#include "inpatient/wounds/xDadosRegistroLesao.h"
#include "inpatient/wounds/xMapaCorporal.h"
#include "inpatient/wounds/xPaginasLesao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"

namespace {
namespace WS_UNIDADE {

wounds::OpcoesMapa opcoesQuadro()
{
    wounds::OpcoesMapa o;
    o.nomeAbas = QStringLiteral("PageControl8");
    o.nomeBotaoExtra = QStringLiteral("SpeedButton38");
    o.clicavel = false;
    o.alturaCabecalho = 22;
    return o;
}

}  // namespace WS_UNIDADE
}  // namespace

// The data-change handler uses the map and the saline controls without null checks, so the lesion
// dataset must stay closed until all of them have been created.
TTabCurativo::TTabCurativo(QWidget* parent) : QuadroCurativo(parent)
{
    setObjectName(QStringLiteral("TTabCurativo"));
    setEnabled(true);
    const auto& c = Dados->conexoes();

    PELEGRUPO_INFO = new db::DataSet(c.Fatura, c.TransFatura, this);
    PELEGRUPO_INFO->setObjectName(QStringLiteral("PELEGRUPO_INFO"));
    // The empty third line holds the place of the WHERE clause, which PintaMapaLesoes writes at
    // index 2. Adding or removing a line before it would make that call overwrite another part of
    // the query.
    PELEGRUPO_INFO->sql().setLines({QStringLiteral("SELECT FIRST 1 *"), QStringLiteral("FROM PELEGRUPO_INFO"), QString(),
                                    QStringLiteral("ORDER BY INDICE"), QStringLiteral("DESC")});
    xPELEGRUPO_INFO = new db::DataSource(PELEGRUPO_INFO, this);
    xPELEGRUPO_INFO->setObjectName(QStringLiteral("xPELEGRUPO_INFO"));

    Pelegrupo = wounds::CriaLesoesCurativo(this, xPELEGRUPO_INFO);
    Pelegrupo->afterInsert = [this](db::DataSet& d) { PelegrupoAfterInsert(d); };
    Pelegrupo->afterPost = [this](db::DataSet& d) { PelegrupoAfterPost(d); };
    Pelegrupo->afterDelete = [this](db::DataSet& d) { PelegrupoAfterPost(d); };
    PELEGRUPO_INFO->afterPost = [this](db::DataSet& d) { PelegrupoAfterPost(d); };
    PELEGRUPO_INFO->afterDelete = [this](db::DataSet& d) { PelegrupoAfterPost(d); };
    xPeleGrupo = new db::DataSource(Pelegrupo, this);
    xPeleGrupo->setObjectName(QStringLiteral("xPeleGrupo"));
    xPeleGrupo->onDataChange = [this](db::DataSource&, db::Field*) { xPeleGrupoDataChange(); };

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Mapa = new wounds::TMapaCorporal(WS_UNIDADE::opcoesQuadro(), this);
    Mapa->setLesoes(Pelegrupo);
    layout->addWidget(Mapa);

    wounds::OpcoesPaginasLesao paginas;
    paginas.nome = QStringLiteral("PageControl9");
    paginas.tituloObservacao = QStringLiteral("Observação");
    paginas.somenteLeitura = true;
    PageControl9 = new wounds::PaginasLesao(xPeleGrupo, paginas, this);
    // The saline controls under the chart's own names.
    DBCheckBox38 = static_cast<ui::DBCheckBox*>(PageControl9->controle(QStringLiteral("SLSOROFISI")));
    DBCheckBox38->setObjectName(QStringLiteral("DBCheckBox38"));
    // The cast is unchecked: the pages must build the control for this field as a radio group.
    DBRadioGroup23 = static_cast<ui::DBRadioGroup*>(PageControl9->controle(QStringLiteral("TIPOSOLUCAO")));
    DBRadioGroup23->setObjectName(QStringLiteral("DBRadioGroup23"));
    DBRadioGroup23->setEnabled(false);
    Label122 = PageControl9->rotulo(QStringLiteral("QUANTSOLUCAO"));
    Label122->setObjectName(QStringLiteral("Label122"));
    DBEdit60 = static_cast<ui::DBEdit*>(PageControl9->controle(QStringLiteral("QUANTSOLUCAO")));
    DBEdit60->setObjectName(QStringLiteral("DBEdit60"));
    DBEdit60->setEnabled(false);
    PageControl9->grupo(QStringLiteral("1 - Solução de Limpeza"))->setObjectName(QStringLiteral("GroupBox20"));
    layout->addWidget(PageControl9, 1);
    // Run once by hand to set the state without a row: empty header, saline details hidden.
    xPeleGrupoDataChange();
}

void TTabCurativo::xPeleGrupoDataChange()
{
    // The state is tested first, so fields are read from an open dataset with a row.
    const bool comLinha = Pelegrupo->state() != db::State::Inactive && !Pelegrupo->isEmpty();
    const bool soro = comLinha && Pelegrupo->field(QStringLiteral("SLSOROFISI")).asString() == QLatin1String("S");
    DBRadioGroup23->setVisible(soro);
    // isVisibleTo the parent is used because isVisible would be false while the tab itself isn't
    // showing, which would hide the label even for a row with saline.
    Label122->setVisible(DBRadioGroup23->isVisibleTo(DBRadioGroup23->parentWidget()));
    DBEdit60->setVisible(DBRadioGroup23->isVisibleTo(DBRadioGroup23->parentWidget()));
    Mapa->Cabecalho->setText(comLinha ? Pelegrupo->field(QStringLiteral("NomeParteCorpo")).asString() : QString());
    Mapa->PintaDestaque();
}

void TTabCurativo::PelegrupoAfterInsert(db::DataSet& d)
{
    d.field(QStringLiteral("PELE")).setValue(PELEGRUPO_INFO->field(QStringLiteral("INDICE")).asInteger());
}

// The key is taken before the reopen, which loses the current row, and is used afterwards to
// return to it. The commit comes first so that the reopened data reflects what was stored.
void TTabCurativo::PelegrupoAfterPost(db::DataSet& d)
{
    const QVariant chave = d.field(QStringLiteral("INDICE")).value();
    d.transaction()->commitWork();
    d.reopen();
    PintaMapaLesoes();
    if (!chave.isNull())
        d.locate(QStringLiteral("INDICE"), chave);
}

// Lesions are closed before their record and opened after it, so they load with the new record in
// place. The WHERE line must be set before the parameter, which doesn't exist in the query without
// it.
void TTabCurativo::PintaMapaLesoes(int codigocps)
{
    codigocps_ = codigocps;
    Pelegrupo->close();
    PELEGRUPO_INFO->close();
    PELEGRUPO_INFO->sql().setLine(2, QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"));
    PELEGRUPO_INFO->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    PELEGRUPO_INFO->open();
    Pelegrupo->open();
    PintaMapaLesoes();
}

// Repaints from the rows already loaded; it doesn't query again.
void TTabCurativo::PintaMapaLesoes()
{
    Mapa->PintaMapaLesoes();
}
