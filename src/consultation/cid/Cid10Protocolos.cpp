// The registry's "Protocolos" page: the list of protocols, the editor with the drugs, and
// the bindings of codes to protocols with their two pickers.
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "consultation/cid/Cid10.h"
#include "consultation/cid/xConsultaPROTOCOLOS.h"
#include "consultation/cid/xEditorProtocolo.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"

// Builds the three inner pages. Their datasets share the Fatura connection and transaction and
// belong to this form; none is opened here, that is left to AbreProtocolos, which therefore needs
// this method to have run first.
void TCad_Cid10::criaProtocolos()
{
    const auto& c = Dados->conexoes();
    auto* corpo = new QVBoxLayout(TabProtocolos);
    PageProtocolos = new QTabWidget;
    corpo->addWidget(PageProtocolos);

    auto* paginaLista = new QWidget;
    auto* lista = new QVBoxLayout(paginaLista);
    ListaProtocolos = new db::DataSet(c.Fatura, c.TransFatura, this);
    ListaProtocolos->setObjectName(QStringLiteral("ListaProtocolos"));
    ListaProtocolos->sql().setLines(
        {QStringLiteral("select INDICE, TITULO from CIDPROT1"), QStringLiteral("order by titulo"), QStringLiteral("ASC")});
    auto* xLista = new db::DataSource(ListaProtocolos, this);
    GradeProtocolos = new ui::DBGrid(xLista);
    GradeProtocolos->setEditingEnabled(false);
    GradeProtocolos->setRowSelect(true);
    GradeProtocolos->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice"), 60);
    GradeProtocolos->addColumn(QStringLiteral("TITULO"), QStringLiteral("Título"), 400);
    PintaLinhaGrid(*GradeProtocolos);
    GradeProtocolos->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { ListaProtocolosDblClick(); }); };
    connect(GradeProtocolos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        ui::guarded([this] {
            // Reordering closes the dataset, so it is allowed in the browse state only.
            if (ListaProtocolos->state() != db::State::Browse)
                return;
            ListaProtocolos->close();
            // Starting from ASC, the first click gives DESC and the second ASC again; the order
            // stays by title whichever column is clicked.
            ListaProtocolos->sql().setLine(
                2, ListaProtocolos->sql().line(2) == QLatin1String("DESC") ? QStringLiteral("ASC") : QStringLiteral("DESC"));
            ListaProtocolos->open();
        });
    });
    lista->addWidget(GradeProtocolos);
    PageProtocolos->addTab(paginaLista, QStringLiteral("Lista de Protocolos"));

    Editor = new TEditorProtocolo;
    PageProtocolos->addTab(Editor, QStringLiteral("Criar Protocolos"));

    auto* paginaAmarra = new QWidget;
    auto* amarra = new QVBoxLayout(paginaAmarra);
    Amarra = new db::DataSet(c.Fatura, c.TransFatura, this);
    Amarra->setObjectName(QStringLiteral("Amarra"));
    // The title comes from the join for display alone; the update table below is CIDPROTAMARRA, so
    // writing a binding does not touch CIDPROT1.
    Amarra->sql().setLines({QStringLiteral("select A.*, P.TITULO AS DESCR from CIDPROTAMARRA A"),
                            QStringLiteral("left join CIDPROT1 P on (P.INDICE = A.PROTOCOLO)"),
                            QStringLiteral("order by A.INDICE"), QStringLiteral("DESC")});
    Amarra->setUpdateTable(QStringLiteral("CIDPROTAMARRA"), QStringLiteral("INDICE"));
    Amarra->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CIDPROTAMARRA"));
    // Insertion stamps USER1 and DATA1, and editing stamps USER2 and DATA2, so the creator of a
    // binding survives later changes.
    Amarra->afterInsert = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
    };
    Amarra->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    Dados->RegistraChave(*Amarra, QStringLiteral("INDICE"));
    Amarra->afterDelete = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    XAmarra = new db::DataSource(Amarra, this);
    GradeAmarra = new ui::DBGrid(XAmarra);
    GradeAmarra->setEditingEnabled(true);
    GradeAmarra->addColumn(QStringLiteral("CID"), QStringLiteral("Cid do Protocolo"), 90);
    GradeAmarra->addColumn(QStringLiteral("PROTOCOLO"), QStringLiteral("Protocolo"), 80);
    // Read-only because the value belongs to the joined protocol; it is changed through the
    // Protocolo column.
    GradeAmarra->addColumn(QStringLiteral("DESCR"), QStringLiteral("Descrição"), 400).readOnly = true;
    PintaLinhaGrid(*GradeAmarra);
    // Brings the grid's key presses to eventFilter, where F1 opens the picker of the current
    // column.
    GradeAmarra->installEventFilter(this);
    connect(GradeAmarra->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        ui::guarded([this, coluna] {
            if (Amarra->state() != db::State::Browse)
                return;
            Amarra->close();
            const QString campo = GradeAmarra->columns()[size_t(coluna)]->fieldName;
            // The prefix is needed because CIDPROT1 also has a PROTOCOLO column and the bare name
            // would be ambiguous. A click on the description keeps the present order and just
            // flips the direction: from the initial DESC, a click on CID gives A.CID ASC, and one
            // on the description then gives A.CID DESC.
            if (campo == QLatin1String("CID") || campo == QLatin1String("PROTOCOLO"))
                Amarra->sql().setLine(2, QStringLiteral("order by A.") + campo);
            Amarra->sql().setLine(
                3, Amarra->sql().line(3) == QLatin1String("DESC") ? QStringLiteral("ASC") : QStringLiteral("DESC"));
            Amarra->open();
        });
    });
    amarra->addWidget(GradeAmarra);
    PageProtocolos->addTab(paginaAmarra, QStringLiteral("Associação "));
    // Connected after the pages are added, because QTabWidget already signals a change when its
    // first page goes in. Reopening the list on each change of page lets it show titles saved in
    // the editor.
    connect(PageProtocolos, &QTabWidget::currentChanged, this, [this] {
        ui::guarded([this] {
            ListaProtocolos->close();
            ListaProtocolos->open();
        });
    });
}

void TCad_Cid10::AbreProtocolos()
{
    ListaProtocolos->close();
    ListaProtocolos->open();
    // Sets the user's rights before the editor shows its first record.
    Editor->Direitos();
    // Zero means no filter: the editor can browse all the protocols.
    Editor->AbreProtocolo(0);
    Amarra->close();
    Amarra->open();
}

void TCad_Cid10::ListaProtocolosDblClick()
{
    if (!ListaProtocolos->active() || ListaProtocolos->isEmpty())
        return;
    // The INDICE is read before the page changes, since that change closes and reopens this same
    // list.
    Editor->AbreProtocolo(ListaProtocolos->field(QStringLiteral("INDICE")).asInteger());
    PageProtocolos->setCurrentWidget(Editor);
}

// Runs the picker first and touches the binding only after a choice, so a cancelled picker leaves
// the row as it was. Columns other than CID and PROTOCOLO are ignored.
void TCad_Cid10::BuscaNaAmarra(const QString& coluna)
{
    QVariant escolhido;
    if (coluna == QLatin1String("CID")) {
        if (!PesquisaCid)
            PesquisaCid = new TConsultaCID(this);
        PesquisaCid->usuario = QString::number(Dados->UsuarioLogado());
        if (PesquisaCid->ShowCid10() != 1)
            return;
        escolhido = PesquisaCid->CID10();
    } else if (coluna == QLatin1String("PROTOCOLO")) {
        if (!PesquisaProtocolo)
            PesquisaProtocolo = new TConsultaProtocolos(this);
        if (PesquisaProtocolo->ShowCid10() != 1)
            return;
        // Despite the method's name this is the INDICE of the chosen protocol, converted from text
        // to a number.
        escolhido = PesquisaProtocolo->CID10().toInt();
    } else {
        return;
    }
    // With no binding yet there is no row to edit, so one is appended. A row already being
    // inserted or edited is used as it is.
    if (Amarra->state() == db::State::Browse) {
        if (Amarra->isEmpty())
            Amarra->append();
        else
            Amarra->edit();
    }
    // The value goes into the pending row and is not posted here, so the user can still fill in
    // the other column or cancel.
    Amarra->field(coluna).setValue(escolhido);
}
