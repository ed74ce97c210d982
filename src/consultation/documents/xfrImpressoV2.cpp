/*
 * A frame for editing the medicines of one attendance and printing them as a prescription. Load
 * binds the frame to an attendance; the grid and the rich-text editor then share one data source,
 * so the editor shows the dosage text of the row selected in the grid. Additions come from the
 * ConsultaVorstal picker, and each post or delete is committed by the data set's own hooks.
 * Printing passes only the attendance code to ImpressoReceita.
 */
#include "consultation/documents/xfrImpressoV2.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "consultation/documents/xImpressoReceita.h"
#include "printing/documents/xSaidaImpresso.h"
#include "data/consulta/pickers/xConsultaVorstal.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

TfrImpressoV2::TfrImpressoV2(TDados& dados, QWidget* parent) : QWidget(parent), dados_(dados)
{
    setObjectName(QStringLiteral("frImpressoV21"));
    const TDados::Conexoes& c = dados.conexoes();
    Itens = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    Itens->sql().setLines({QStringLiteral("select sequencia, codigocps7, tipo_posologia, tipo_adm, tipo_apres, medicamento, "
                                          "quantidade from cps7"),
                           QStringLiteral("where codigocps7 = :cps")});
    // Names the table and key for writing changes back, with new SEQUENCIA values taken from the
    // generator.
    Itens->setUpdateTable(QStringLiteral("CPS7"), QStringLiteral("SEQUENCIA"));
    Itens->setGeneratorField(QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_CPS7"));
    Itens->addField(QStringLiteral("TIPO_POSOLOGIA"), db::FieldType::Memo);
    // Stamps new rows with the attendance held in Cps when the row is created, so they match the
    // where clause and appear again on reopening.
    Itens->onNewRecord = [this](db::DataSet& ds) { ds.field(QStringLiteral("CODIGOCPS7")).setAsInteger(Cps); };
    // Each change is committed at once, as everywhere else on the desk.
    auto grava = [](db::DataSet& ds) {
        // Commits the data set's whole transaction, so any other pending work on TransFatura is
        // committed along with it.
        if (db::Transaction* t = ds.transaction())
            t->commitWork();
    };
    Itens->afterPost = grava;
    Itens->afterDelete = grava;
    xItens = std::make_unique<db::DataSource>(Itens.get());

    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Medicamentos"), this));
    auto* botoes = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("Incluir Medicação"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Excluir Medicação"), this);
    BitBtn12 = new QPushButton(QStringLiteral("Receita"), this);
    BitBtn12->setToolTip(QStringLiteral("Receita Médica"));
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn12})
        botoes->addWidget(b);
    botoes->addStretch();
    l->addLayout(botoes);
    DBGrid4 = new ui::DBGrid(xItens.get(), this);
    DBGrid4->addColumn(QStringLiteral("TIPO_ADM"), QStringLiteral("Via de Administração"), 160);
    DBGrid4->addColumn(QStringLiteral("MEDICAMENTO"), QStringLiteral("Medicamento"), 240);
    DBGrid4->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 70);
    DBGrid4->addColumn(QStringLiteral("TIPO_APRES"), QStringLiteral("Apresentação"), 160);
    l->addWidget(DBGrid4, 1);
    DBRichEdit1 = new ui::DBRichEdit(xItens.get(), QStringLiteral("TIPO_POSOLOGIA"), this);
    l->addWidget(DBRichEdit1, 1);
    ui::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    ui::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    ui::connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
}

TfrImpressoV2::~TfrImpressoV2() = default;

void TfrImpressoV2::Load(int cps)
{
    const QString figura = QCoreApplication::applicationDirPath() + QStringLiteral("/figuras/fichareceita.bmp");
    // The icon is optional: without the picture file the button keeps just its text.
    if (QFileInfo::exists(figura))
        BitBtn12->setIcon(QIcon(figura));
    Cps = cps;
    // Closed before the parameter changes, so the rows of the previous attendance are dropped and
    // the select runs for the new one.
    Itens->close();
    Itens->param(QStringLiteral("cps")).setValue(Cps);
    Itens->open();
}

void TfrImpressoV2::FrameEnter()
{
    // Opens the list only if something closed it; an open list keeps its rows and its position.
    if (!Itens->active()) {
        Itens->param(QStringLiteral("cps")).setValue(Cps);
        Itens->open();
    }
}

void TfrImpressoV2::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Opening the query may throw, and an exception must not escape from a Qt event handler, so
    // the call goes through the guard.
    ui::guarded([this] { FrameEnter(); });
}

void TfrImpressoV2::BitBtn3Click()
{
    if (!ConsultaVorstal)
        CriaConsultaVorstal();
    // Any result other than 1 ends here, before a row is started.
    if (ConsultaVorstal->ShowBras() != 1)
        return;
    // The picker may have been used while the list was closed, and append needs it open.
    FrameEnter();
    db::DataSet& it = *Itens;
    it.append();
    try {
        it.field(QStringLiteral("TIPO_ADM")).setAsString(ConsultaVorstal->Administracao());
        it.field(QStringLiteral("MEDICAMENTO")).setAsString(ConsultaVorstal->Medicamento());
        it.field(QStringLiteral("QUANTIDADE")).setAsInteger(ConsultaVorstal->Quantidade());
        it.field(QStringLiteral("TIPO_APRES")).setAsString(ConsultaVorstal->Apresentacao());
        const QVariant modelo = ConsultaVorstal->Modelo();
        // Without a model the dosage stays unset, for the user to write in the editor.
        if (modelo.isValid())
            it.field(QStringLiteral("TIPO_POSOLOGIA")).setAsString(modelo.toString());
        it.post();
    } catch (...) {
        // If a field or the post fails, the half-filled row is dropped so the grid is not left in
        // insert mode. When the row was already posted and only the commit in afterPost failed,
        // the state is no longer Insert and there is nothing to cancel.
        if (it.state() == db::State::Insert)
            it.cancel();
        // Passed on after the clean-up, so the failure still reaches the caller.
        throw;
    }
}

void TfrImpressoV2::BitBtn4Click()
{
    // With the list closed or empty there is no current row, so not even the question is asked.
    if (!Itens->active() || Itens->isEmpty())
        return;
    if (ui::Dialogs::ask(QStringLiteral("Excluir Registro?"), ui::Confirmation))
        Itens->remove();
}

void TfrImpressoV2::BitBtn12Click()
{
    // Created on first use and kept for later prints; only prepara ties it to an attendance, so it
    // must run before each output.
    if (!ImpressoReceita)
        ImpressoReceita = std::make_unique<TImpressoReceita>(dados_);
    ImpressoReceita->prepara(Cps);
    SaidaImpresso()(*ImpressoReceita, false);
}
