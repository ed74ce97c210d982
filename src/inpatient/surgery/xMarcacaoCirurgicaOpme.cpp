// The page "Opme": the orthoses, prostheses and other products of the current booking, and
// the two lists of the period it prints (the materials of the bookings, and the surgeries
// by room).
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "inpatient/surgery/xListaOpmeAutorizados.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"

// Builds and runs the product page of a booking: an editable grid over MARCACIROPME, and a filter
// of dates and insurers for two printed lists. montaOpme creates the dataset, its events and the
// controls, and has to run before the other page methods use them. ReabreOpme ties the grid to the
// booking current in MarcaCirurgia, and runs after a post, after a delete and when the page is
// shown. Lookups and the surgery lists go through the hooks held in one shared static object,
// built on the first call and returned by reference so that callers can fill it in.
GanchosMarcacaoCirurgica& Ganchos_MarcacaoCirurgica()
{
    static GanchosMarcacaoCirurgica g;
    return g;
}

namespace {
namespace WS_UNIDADE {

// These texts are the keys handed to VerificaAcesso, so changing a letter here asks for a
// different entry.
const QString NaoEditar = QStringLiteral("Não Editar MatMedOpme marcaçãocir");
const QString NaoExcluir = QStringLiteral("Não Excluir MatMedOpme da marcacir");

// A deny entry held by the logged user; the master user holds none.
bool negado(const QString& entrada)
{
    // User 1 is the master user and is answered before any lookup.
    if (!Dados || Dados->UsuarioLogado() == 1)
        return false;
    return VerificaAcesso(entrada, 0, 0, 0, QStringLiteral("P"));
}

// Fills a combo with the insurer's name as text and its code as item data. The order is by code,
// not by name, because the two combos are used as the ends of a code range.
void preencheConvenios(QComboBox& caixa)
{
    caixa.clear();
    if (!Dados || !Dados->conexoes().Fatura)
        return;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT CONVENIO, A_NOME FROM CONVENIO ORDER BY CONVENIO"));
    q.execute();
    while (q.next())
        caixa.addItem(q.value(1).toString().trimmed(), q.value(0));
}

}  // namespace WS_UNIDADE
}  // namespace

void TMarcacCirurgica::montaOpme()
{
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    Opme = std::make_unique<db::DataSet>(banco, Dados ? Dados->conexoes().TransFatura : nullptr);
    Opme->sql().setLines({QStringLiteral("SELECT * FROM MARCACIROPME"), QStringLiteral("WHERE MARCACAO = :MARCACAO"),
                          QStringLiteral("ORDER BY INDICE")});
    // Edits are written back to MARCACIROPME by the key INDICE; the calculated supplier name is
    // not a column of that table.
    Opme->setUpdateTable(QStringLiteral("MARCACIROPME"), QStringLiteral("INDICE"));
    Opme->addField(QStringLiteral("NomeFornecedor"), db::FieldType::String, 56, db::FieldKind::Calculated);
    Opme->onCalcFields = [](db::DataSet& d) {
        d.field(QStringLiteral("NomeFornecedor")).setValue(NomeFornecedorOpme(d.field(QStringLiteral("FORNECEDOR")).value()));
    };
    Opme->afterOpen = [this](db::DataSet& d) {
        // The handlers are attached once the dataset is open, when the fields that come from
        // SELECT * can be found by name.
        d.field(QStringLiteral("CODIGOMM")).onValidate = [this](db::Field& f) { OpmeCODIGOMMValidate(f); };
        // The pick list's text is stored by its first letter.
        d.field(QStringLiteral("TIPO")).onSetText = [](db::Field& f, const QString& texto) {
            // Picking "H - Hospital" stores "H" and "C - Convênio" stores "C"; a blank text stores
            // null.
            const QString t = texto.trimmed();
            f.setValue(t.isEmpty() ? QVariant() : QVariant(t.left(1)));
        };
    };
    // A new row takes its booking number from MarcaCirurgia, which beforeInsert has already
    // checked to be stored and numbered. Creation user and time are stamped here, so beforePost
    // has only edits to deal with.
    Opme->onNewRecord = [this](db::DataSet& d) {
        d.field(QStringLiteral("MARCACAO")).setValue(MarcaCirurgia->field(QStringLiteral("NUMERO")).value());
        d.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
        d.field(QStringLiteral("USER1")).setValue(Dados ? Dados->UsuarioLogado() : 0);
    };
    Opme->beforeInsert = [this](db::DataSet&) {
        // Rows belong to a stored booking.
        if (MarcaCirurgia->state() == db::State::Insert || MarcaCirurgia->isEmpty() ||
            MarcaCirurgia->field(QStringLiteral("NUMERO")).isNull())
            throw db::Abort();
    };
    Opme->beforeEdit = [](db::DataSet&) {
        if (WS_UNIDADE::negado(WS_UNIDADE::NaoEditar))
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Usuário não tem acesso para editar."));
    };
    Opme->beforePost = [](db::DataSet& d) {
        // Only a changed row gets USER2 and DATA2; an inserted one already carries USER1 and DATA1
        // from onNewRecord.
        if (d.state() != db::State::Edit)
            return;
        d.field(QStringLiteral("USER2")).setValue(Dados ? Dados->UsuarioLogado() : 0);
        d.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    Opme->beforeDelete = [](db::DataSet&) {
        if (WS_UNIDADE::negado(WS_UNIDADE::NaoExcluir))
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Usuário não tem acesso para excluir."));
    };
    Opme->afterPost = [this](db::DataSet& d) {
        // The key is copied out first because ReabreOpme closes the dataset and moves off the row.
        // After the commit and the reopening, locate uses the copy to return to the row just
        // posted.
        const QVariant indice = d.field(QStringLiteral("INDICE")).value();
        if (db::Transaction* tr = d.transaction())
            tr->commitWork();
        ReabreOpme();
        d.locate(QStringLiteral("INDICE"), indice);
    };
    Opme->afterDelete = [this](db::DataSet& d) {
        if (db::Transaction* tr = d.transaction())
            tr->commitWork();
        ReabreOpme();
    };
    xOpme = std::make_unique<db::DataSource>(Opme.get());

    auto* l = new QVBoxLayout(TabOpme);
    GradeOpme = new ui::DBGrid(xOpme.get(), TabOpme);
    GradeOpme->setObjectName(QStringLiteral("GradeOpme"));
    GradeOpme->addColumn(QStringLiteral("CODIGOMM"), QStringLiteral("Código"), 60).ellipsis = true;
    GradeOpme->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220);
    GradeOpme->addColumn(QStringLiteral("FORNECEDOR"), QStringLiteral("Cód. Fornec."), 70).ellipsis = true;
    // Read only because the name is calculated from FORNECEDOR and has nowhere to be stored.
    GradeOpme->addColumn(QStringLiteral("NomeFornecedor"), QStringLiteral("Nome Fornecedor"), 180).readOnly = true;
    GradeOpme->addColumn(QStringLiteral("QTDE"), QStringLiteral("Quantidade"), 70);
    GradeOpme->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 80);
    GradeOpme->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90).pickList = {QStringLiteral("H - Hospital"),
                                                                                       QStringLiteral("C - Convênio")};
    // The buttons in the CODIGOMM and FORNECEDOR cells both arrive here, told apart by the field
    // name.
    GradeOpme->onEllipsis = [this](ui::DBGrid&, const QString& campo) { OpmeConsulta(campo); };
    l->addWidget(GradeOpme, 1);

    auto* filtro = new QGroupBox(TabOpme);
    auto* g = new QGridLayout(filtro);
    OpmeData1 = new QDateEdit(QDate::currentDate(), filtro);
    OpmeData2 = new QDateEdit(QDate::currentDate(), filtro);
    OpmeConvenio1 = new QComboBox(filtro);
    OpmeConvenio2 = new QComboBox(filtro);
    for (QDateEdit* d : {OpmeData1, OpmeData2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    g->addWidget(new QLabel(QStringLiteral("De"), filtro), 0, 0);
    g->addWidget(OpmeData1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Até"), filtro), 0, 2);
    g->addWidget(OpmeData2, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("De"), filtro), 1, 0);
    g->addWidget(OpmeConvenio1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Até"), filtro), 1, 2);
    g->addWidget(OpmeConvenio2, 1, 3);
    BtListaOpme = new QPushButton(QStringLiteral("Lista de Opmes Autorizados"), filtro);
    BtMarcacoesProcedimentos = new QPushButton(QStringLiteral("Marcações com Procedimentos "), filtro);
    DiretoOpme = new QCheckBox(QStringLiteral("Direto para Impressora"), filtro);
    DiretoProcedimentos = new QCheckBox(QStringLiteral("Direto para Impressora"), filtro);
    g->addWidget(BtListaOpme, 0, 4);
    g->addWidget(DiretoOpme, 0, 5);
    g->addWidget(BtMarcacoesProcedimentos, 1, 4);
    g->addWidget(DiretoProcedimentos, 1, 5);
    l->addWidget(filtro);
    const GanchosMarcacaoCirurgica& ganchos = Ganchos_MarcacaoCirurgica();
    // Tested once, while the page is being built, so the list hooks must be assigned before that
    // for the button to be enabled. One of the two is enough.
    BtMarcacoesProcedimentos->setEnabled(bool(ganchos.ListaCirurgiaSalas) || bool(ganchos.ListaCirurgiaSalasPaisagem));
    AbreConveniosOpme();

    ui::connect(BtListaOpme, &QPushButton::clicked, this, &TMarcacCirurgica::ListaOpmeClick);
    ui::connect(BtMarcacoesProcedimentos, &QPushButton::clicked, this, &TMarcacCirurgica::MarcacoesProcedimentosClick);
    // A change to any tab refills the insurer combos and puts their range back to first and last;
    // the product rows are reread only when this page is the one shown.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        ui::guarded([this] {
            AbreConveniosOpme();
            if (PageControl2->currentWidget() == TabOpme)
                ReabreOpme();
        });
    });
}

void TMarcacCirurgica::AbreConveniosOpme()
{
    WS_UNIDADE::preencheConvenios(*OpmeConvenio1);
    WS_UNIDADE::preencheConvenios(*OpmeConvenio2);
    // The default range covers the whole list: with three insurers the indexes are 0 and 2. With
    // an empty list both become -1, which means no selection.
    OpmeConvenio1->setCurrentIndex(OpmeConvenio1->count() > 0 ? 0 : -1);
    OpmeConvenio2->setCurrentIndex(OpmeConvenio2->count() - 1);
}

// Rereads the products for the current booking. It can be called before montaOpme, when there is
// no dataset yet, and then does nothing.
void TMarcacCirurgica::ReabreOpme()
{
    if (!Opme)
        return;
    db::DataSet& m = *MarcaCirurgia;
    // A booking still being inserted, an empty dataset or a null number counts as having no
    // products to show.
    const bool temNumero = m.active() && m.state() != db::State::Insert && !m.isEmpty() &&
                           !m.field(QStringLiteral("NUMERO")).isNull();
    // A row still being edited or inserted is cancelled before the close, so its unsaved changes
    // are dropped. Code that wants them kept must post first.
    if (Opme->active() && Opme->state() != db::State::Browse)
        Opme->cancel();
    Opme->close();
    // A null parameter matches no row in SQL, so without a stored booking the grid is open but
    // empty and does not keep the previous booking's products.
    Opme->param(QStringLiteral("MARCACAO")).setValue(temNumero ? m.field(QStringLiteral("NUMERO")).value() : QVariant());
    Opme->open();
}

void TMarcacCirurgica::OpmeCODIGOMMValidate(db::Field& campo)
{
    if (campo.isNull() || !Dados)
        return;
    const QString nome = Dados->ValorSQL(QStringLiteral("SELECT A_NOME FROM MATMED WHERE CODIGOMM = :CODIGOMM"),
                                         {{QStringLiteral("CODIGOMM"), campo.asInteger()}})
                             .toString();
    // A code with no product, or one with a blank name, leaves the description as it was. The name
    // is cut to 50 characters, the same length ImportaMateriaisDoPedido uses for this column.
    if (!nome.trimmed().isEmpty())
        campo.dataSet().field(QStringLiteral("DESCRICAO")).setValue(nome.trimmed().left(50));
}

// Runs the search for the cell's field and puts the chosen code into the row. An unregistered
// search or a closed dataset ends it quietly.
void TMarcacCirurgica::OpmeConsulta(const QString& campo)
{
    const GanchosMarcacaoCirurgica& g = Ganchos_MarcacaoCirurgica();
    const bool produto = campo == QLatin1String("CODIGOMM");
    if (!produto && campo != QLatin1String("FORNECEDOR"))
        return;
    const auto& consulta = produto ? g.ConsultaProduto : g.ConsultaFornecedor;
    if (!consulta || !Opme->active())
        return;
    // Zero or less is taken as nothing chosen, and is tested before the row is put into edit so
    // that the row stays untouched.
    const int codigo = consulta(this);
    if (codigo <= 0)
        return;
    // A row already in edit or insert is used as it is. Otherwise append and edit go through
    // beforeInsert and beforeEdit, so the stored booking rule and the access check hold for a code
    // picked from the search as well.
    if (Opme->state() == db::State::Browse) {
        if (Opme->isEmpty())
            Opme->append();
        else
            Opme->edit();
    }
    // Setting CODIGOMM fires OpmeCODIGOMMValidate, which brings the description along. The row is
    // left unposted for the user to finish.
    Opme->field(campo).setValue(codigo);
}

void TMarcacCirurgica::ListaOpmeClick()
{
    OpmeConvenio1->setFocus();
    // The report is created on the first click and kept, so later clicks only prepare it again
    // with the current filter.
    if (!ListaOpme)
        ListaOpme = std::make_unique<TListaOpmeAutorizados>();
    // The range is passed as insurer codes from the item data, not as combo positions. A combo
    // with no selection gives 0.
    ListaOpme->Prepara(OpmeData1->date(), OpmeData2->date(), OpmeConvenio1->currentData().toInt(),
                       OpmeConvenio2->currentData().toInt());
    // With somentePreparar set, the report is prepared but Mostra is not called.
    if (somentePreparar)
        ListaOpme->Relatorio.prepare();
    else
        ListaOpme->Mostra(DiretoOpme->isChecked());
}

void TMarcacCirurgica::MarcacoesProcedimentosClick()
{
    const GanchosMarcacaoCirurgica& g = Ganchos_MarcacaoCirurgica();
    QString paisagem;
    BuscaParametro(QStringLiteral("MapaCirurgicoPaisagem"), paisagem);
    ListaCirurgiasSalas lista;
    lista.data1 = OpmeData1->date();
    lista.data2 = OpmeData2->date();
    // Only "S" selects the landscape list; a blank or different value takes the other one. Each
    // hook is tested before its call because the button is enabled when just one of them exists.
    if (paisagem.trimmed() != QLatin1String("S")) {
        if (g.ListaCirurgiaSalas)
            g.ListaCirurgiaSalas(this, lista);
        return;
    }
    lista.titulo = QStringLiteral("Todas as Cirurgias");
    // The kind of the current booking narrows the landscape list.
    const QString tipo = MarcaCirurgia->active() && !MarcaCirurgia->isEmpty()
                             ? MarcaCirurgia->field(QStringLiteral("TIPOCIRURGIA")).asString().trimmed()
                             : QString();
    // Type 1 or 2 narrows the list and replaces the title. With another type, or with no current
    // booking, the title set above stays and tipoCirurgia keeps its default.
    if (tipo == QLatin1String("1")) {
        lista.tipoCirurgia = 1;
        lista.titulo = QStringLiteral("Centro Cirúrgico");
    } else if (tipo == QLatin1String("2")) {
        lista.tipoCirurgia = 2;
        lista.titulo = QStringLiteral("Ambulatório");
    }
    lista.direto = DiretoProcedimentos->isChecked();
    if (g.ListaCirurgiaSalasPaisagem)
        g.ListaCirurgiaSalasPaisagem(this, lista);
}
