// "Receitas" / "Cadastro": the documents of the attendance (CPSIMPRESSO), written from the
// templates (own and public) with their "<%" variables asked of the user, typed and
// edited as rich text, guarded against another user's changes and against losing the
// images a report holds.
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include "printing/documents/xFormVariaveisRec.h"
#include "consultation/documents/xFotosLaudo.h"
#include "printing/documents/xVariaveisImpresso.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

template <class W>
W* batizado(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Title of a report that still waits for its photographs. It is compared exactly, in afterPost and
// in AplicaModelo, so both depend on this one spelling.
const QString kNovoLaudo = QStringLiteral("NOVO LAUDO");

// True for a changed record and for a new one; a closed dataset gives false, so callers need not
// test for that first.
bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// Restores the title check however the application of a template ends.
struct SemValidacaoTitulo {
    // Only binds the flag and leaves its value alone; AplicaModelo switches the check off itself
    // where it has to.
    explicit SemValidacaoTitulo(bool& flag) : flag_(flag) {}
    // Writes true rather than the value found at the start, so the check is on after the guard
    // ends whatever it was before.
    ~SemValidacaoTitulo() { flag_ = true; }
    SemValidacaoTitulo(const SemValidacaoTitulo&) = delete;
    SemValidacaoTitulo& operator=(const SemValidacaoTitulo&) = delete;

private:
    bool& flag_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Creates the controls, then the dataset handlers, then the connections. The page's layout,
// Modelo_A4, BotaoPegaImagem and the two data sources are used as they stand and must exist before
// this call.
void TCad_CPSMed::ligaImpressos()
{
    using namespace WS_UNIDADE;
    QWidget* p = d_->tsCadReceita;
    auto* divisor = new QSplitter(p);
    p->layout()->addWidget(divisor);

    auto* esquerda = new QWidget(divisor);
    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(new QLabel(QStringLiteral("Busca"), esquerda));
    d_->BuscaReceita = batizado(new QLineEdit(esquerda), "BuscaReceita");
    linhaBusca->addWidget(d_->BuscaReceita, 1);
    le->addLayout(linhaBusca);
    d_->cbTipoReceita = batizado(new QComboBox(esquerda), "cbTipoReceita");
    d_->cbTipoReceita->addItems({QStringLiteral("TODOS"), QStringLiteral("RECEITA"), QStringLiteral("ATESTADO"),
                             QStringLiteral("RELATORIO"), QStringLiteral("LAUDOS"), QStringLiteral("EXAMES"),
                             QStringLiteral("ORIENTAÇÕES"), QStringLiteral("AVALIAÇÃO"), QStringLiteral("OUTROS")});
    le->addWidget(d_->cbTipoReceita);
    d_->DBGrid4 = batizado(new ui::DBGrid(d_->xTabReceita, esquerda), "DBGrid4");
    d_->DBGrid4->setGridReadOnly(true);
    d_->DBGrid4->setRowSelect(true);
    d_->DBGrid4->allowAppend = false;
    d_->DBGrid4->addColumn(QStringLiteral("TITULO"), QStringLiteral("Modelos de Impressos"), 220);
    d_->DBGrid4->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90);
    le->addWidget(d_->DBGrid4, 1);
    d_->PopupModelos = new QMenu(this);
    d_->NovoImopresso1 = batizado(d_->PopupModelos->addAction(QStringLiteral("Novo Impresso")), "NovoImopresso1");
    d_->AdicionaraoImpressoemEdio1 = batizado(d_->PopupModelos->addAction(QStringLiteral("Adicionar ao Impresso em Edição")),
                                          "AdicionaraoImpressoemEdio1");
    d_->SubstituirReceita1 = batizado(d_->PopupModelos->addAction(QStringLiteral("Substituir Receita")), "SubstituirReceita1");
    d_->PopupModelos->addSeparator();
    d_->ExibirMinhasReceitas1 = batizado(
        d_->PopupModelos->addAction(QStringLiteral("Exibir minhas Receitas e as Receitas Publicas")), "ExibirMinhasReceitas1");
    d_->ExibirMinhasReceitas1->setCheckable(true);
    d_->ExibirMinhasReceitas1->setChecked(true);
    d_->AdicionaritemaReceita1 = batizado(d_->PopupModelos->addAction(QStringLiteral("Adicionar item a Receita")),
                                      "AdicionaritemaReceita1");
    d_->DBGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid's viewport is the origin of the mouse position, so the point is mapped from there
    // and not from the grid with its headers.
    connect(d_->DBGrid4, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& onde) { d_->PopupModelos->popup(d_->DBGrid4->viewport()->mapToGlobal(onde)); });

    auto* direita = new QWidget(divisor);
    auto* ld = new QVBoxLayout(direita);
    ld->setContentsMargins(0, 0, 0, 0);
    d_->CheckBox13 = batizado(new QCheckBox(QStringLiteral("Todos"), direita), "CheckBox13");
    auto* linhaTopo = new QHBoxLayout;
    linhaTopo->addWidget(d_->CheckBox13);
    linhaTopo->addWidget(d_->Modelo_A4);
    linhaTopo->addStretch();
    ld->addLayout(linhaTopo);
    d_->dbgCadReceita = batizado(new ui::DBGrid(d_->xCPSImpresso, direita), "dbgCadReceita");
    d_->dbgCadReceita->allowAppend = false;
    // The column order matters to other methods, which address columns by position: DATA is 0,
    // TITULO is 1, CODIGOCPS is 2. tsCadReceitaShow fills the pick list of column 1, and
    // CheckBox13Click shows or hides column 2.
    d_->dbgCadReceita->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 70);
    d_->dbgCadReceita->addColumn(QStringLiteral("TITULO"), QStringLiteral("Título"), 240);
    d_->dbgCadReceita->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("CPS"), 60);
    d_->dbgCadReceita->addColumn(QStringLiteral("PAPEL"), QStringLiteral("Papel"), 40).pickList = {QStringLiteral("A4"),
                                                                                              QStringLiteral("A5")};
    d_->dbgCadReceita->addColumn(QStringLiteral("CABECALHO"), QStringLiteral("Cabeçalho"), 60);
    d_->dbgCadReceita->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Responsável"), 140);
    // The page starts with the documents of one attendance, where the attendance number would
    // repeat in every row.
    d_->dbgCadReceita->setColumnHidden(2, true);
    ld->addWidget(d_->dbgCadReceita);
    d_->PainelReceita = batizado(new QLabel(direita), "PainelReceita");
    ld->addWidget(d_->PainelReceita);
    d_->EditorCadReceita = batizado(new ui::DBRichEdit(d_->xCPSImpresso, QStringLiteral("TEXTO"), direita), "EditorCadReceita");
    ld->addWidget(d_->EditorCadReceita, 1);
    auto* botoes = new QHBoxLayout;
    d_->IncCadImp = batizado(new QPushButton(QStringLiteral("Incluir novo Impresso"), direita), "IncCadImp");
    d_->DelCadImp = batizado(new QPushButton(QStringLiteral("Excluir Impresso"), direita), "DelCadImp");
    d_->GravCadImp = batizado(new QPushButton(QStringLiteral("Gravar Impresso"), direita), "GravCadImp");
    d_->CanCadImp = batizado(new QPushButton(QStringLiteral("Cancelar"), direita), "CanCadImp");
    d_->ImpCadImp = batizado(new QPushButton(QStringLiteral("Receita Médica"), direita), "ImpCadImp");
    d_->CheckBox7 = batizado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), direita), "CheckBox7");
    for (QWidget* w : std::initializer_list<QWidget*>{d_->IncCadImp, d_->DelCadImp, d_->GravCadImp, d_->CanCadImp, d_->ImpCadImp, d_->CheckBox7})
        botoes->addWidget(w);
    botoes->addWidget(d_->BotaoPegaImagem);
    botoes->addStretch();
    ld->addLayout(botoes);

    // The document's fields this page shows and checks; the other columns come as they are.
    {
        db::Field& titulo = d_->CPSImpresso->addField(QStringLiteral("TITULO"), db::FieldType::String, 50);
        titulo.required = true;
        titulo.displayLabel = QStringLiteral("Título");
        // Runs when a title is set, by the user in the grid or by code, which is why AplicaModelo
        // needs a flag to silence it.
        titulo.onValidate = [this](db::Field& f) { CPSImpressoTITULOValidate(f); };
        db::Field& data = d_->CPSImpresso->addField(QStringLiteral("DATA"), db::FieldType::DateTime);
        data.displayFormat = QStringLiteral("dd/mm/yy");
        data.editMask = QStringLiteral("!99/99/99;1;_");
        db::Field& cabecalho = d_->CPSImpresso->addField(QStringLiteral("CABECALHO"), db::FieldType::String, 1);
        // Keeps the mark in capitals, because AplicaModelo compares it with a capital "L".
        cabecalho.onSetText = [](db::Field& f, const QString& texto) { f.setAsString(texto.toUpper()); };
        d_->CPSImpresso->addField(QStringLiteral("A_NOME"), db::FieldType::String, 50).displayLabel =
            QStringLiteral("Responsável");
    }

    // The keys come from the current attendance, so CPS1 has to be on its row before a document is
    // added.
    d_->CPSImpresso->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("DATA")).setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        ds.field(QStringLiteral("CODIGOCPS")).setValue(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
        ds.field(QStringLiteral("CODIGOPAC")).setValue(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).value());
        dados_.CarimbaInclusao(ds, TDados::Geracao::Antiga);
    };
    // Decides who may change a document before the edit begins. A professional whose MEDEMERGENCIA
    // is "S" may change any, and a document without USER1 is open to everyone. Otherwise the
    // author must be the logged user: with USER1 at 7 and user 9 logged, the message appears and
    // db::Abort stops the edit. AplicaModelo catches that Abort and starts a new document instead.
    d_->CPSImpresso->beforeEdit = [this](db::DataSet& ds) {
        db::DataSet* prof = dados_.PesquisaMed;
        // findField is used so that a lookup without this column counts as no emergency
        // permission.
        db::Field* emergencia = prof && prof->active() ? prof->findField(QStringLiteral("MEDEMERGENCIA")) : nullptr;
        if (emergencia && emergencia->asString() == QLatin1String("S"))
            return;
        const db::Field& autor = ds.field(QStringLiteral("USER1"));
        if (!autor.isNull() && autor.asInteger() != dados_.UsuarioLogado()) {
            ui::Dialogs::error(QStringLiteral("Você não pode Alterar receituário de outro profissional"));
            throw db::Abort();
        }
    };
    d_->CPSImpresso->afterEdit = [this](db::DataSet& ds) {
        // The date follows the last change.
        ds.field(QStringLiteral("DATA")).setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        dados_.CarimbaAlteracao(ds, TDados::Geracao::Antiga);
    };
    // The title is kept here because after the post the dataset no longer tells an insert from an
    // edit. An edit stores an empty text, so changing an existing placeholder does not start the
    // photographs again.
    d_->CPSImpresso->beforePost = [this](db::DataSet& ds) {
        d_->tituloAntesDoPost_ = ds.state() == db::State::Insert ? ds.field(QStringLiteral("TITULO")).asString() : QString();
    };
    // The images are tied to a document only by a TIPO value computed from its INDICE, and they
    // are read through another connection, so the link is checked by a query here. One image is
    // enough to refuse, and the lowest NUMERO is the one named in the message.
    d_->CPSImpresso->beforeDelete = [](db::DataSet& ds) {
        if (!SGBD || !SGBD->Imagens)
            return;
        db::Statement st(*SGBD->Imagens, SGBD->TransImagens);
        st.setSql(QStringLiteral("SELECT FIRST 1 NUMERO FROM IMAGENS WHERE TIPO = :TIPO ORDER BY NUMERO"));
        st.param(QStringLiteral("TIPO")).setValue(
            impresso::tipoImagensLaudo(ds.field(QStringLiteral("INDICE")).asInteger()));
        const QVariant numero = st.scalar();
        if (numero.isValid() && !numero.isNull()) {
            ui::Dialogs::error(QStringLiteral("Impresso contem imagens associadas\rChave Primaria da Imagem(NUMERO): ") +
                               numero.toString() + QStringLiteral("\rImpossivel exclusão!"));
            throw db::Abort();
        }
    };
    d_->CPSImpresso->afterPost = [this](db::DataSet& ds) {
        dados_.PacienteAfterPost(ds);
        // A new report placeholder goes on to its photographs.
        if (d_->tituloAntesDoPost_ == WS_UNIDADE::kNovoLaudo) {
            // Cleared before the photographs open, so that the same insert cannot lead there
            // twice.
            d_->tituloAntesDoPost_.clear();
            ds.first();
            BotaoPegaImagemClick();
        }
    };

    d_->xCPSImpresso->onStateChange = [this](db::DataSource&) { xCPSImpressoStateChange(); };
    d_->xCPSImpresso->onDataChange = [this](db::DataSource&, db::Field*) {
        // A closed dataset has no current title to read, so the label is emptied instead.
        d_->PainelReceita->setText(d_->CPSImpresso->active() ? d_->CPSImpresso->field(QStringLiteral("TITULO")).asString() : QString());
    };

    // The argument tells AplicaModelo where the request came from: -1 for a double click or Enter,
    // where a user parameter decides between adding and starting anew, 1 to add to the current
    // document, and 0 to start a new one.
    d_->DBGrid4->onDblClick = [this](ui::DBGrid&) { AplicaModelo(-1); };
    ui::connect(d_->BuscaReceita, &QLineEdit::returnPressed, this, [this] { AplicaModelo(-1); });
    ui::connect(d_->BuscaReceita, &QLineEdit::textChanged, this, [this] { BuscaReceitaChange(); });
    // The activated signal comes only from a choice made by the user; setting the index in code
    // does not run the query again.
    ui::connect(d_->cbTipoReceita, &QComboBox::activated, this, [this] { cbTipoReceitaChange(); });
    ui::connect(d_->NovoImopresso1, &QAction::triggered, this, [this] { AplicaModelo(0); });
    ui::connect(d_->AdicionaraoImpressoemEdio1, &QAction::triggered, this, [this] { AplicaModelo(1); });
    ui::connect(d_->SubstituirReceita1, &QAction::triggered, this, [this] { AplicaModelo(0); });
    ui::connect(d_->ExibirMinhasReceitas1, &QAction::triggered, this, [this] { ExibirMinhasReceitasClick(); });
    ui::connect(d_->AdicionaritemaReceita1, &QAction::triggered, this, [this] { AdicionaritemaReceitaClick(); });
    ui::connect(d_->CheckBox13, &QCheckBox::clicked, this, [this] { CheckBox13Click(); });
    ui::connect(d_->Modelo_A4, &QCheckBox::clicked, this, [this] { CheckBox13Click(); });
    ui::connect(d_->IncCadImp, &QPushButton::clicked, this, [this] { IncCadImpClick(); });
    ui::connect(d_->DelCadImp, &QPushButton::clicked, this, [this] { DelCadImpClick(); });
    ui::connect(d_->GravCadImp, &QPushButton::clicked, this, [this] { GravCadImpClick(); });
    ui::connect(d_->CanCadImp, &QPushButton::clicked, this, [this] { CanCadImpClick(); });
    // The lists are loaded each time the page comes to the front, so opening the desk does not
    // wait for them.
    ui::connect(d_->PageControl6, &QTabWidget::currentChanged, this, [this] {
        if (d_->PageControl6->currentWidget() == d_->tsCadReceita)
            tsCadReceitaShow();
    });
    ligaBarrasTexto();
    // The state handler runs on changes only, so the buttons get their first state from this
    // direct call.
    xCPSImpressoStateChange();
    ligaImpressaoReceitas();
    ligaManipulados();
    ligaReceitaV2();
}

// Keeps the buttons in step with the dataset. More than looks depends on it: AplicaModelo reads
// whether GravCadImp is enabled to learn that a document has unsaved changes.
void TCad_CPSMed::xCPSImpressoStateChange()
{
    const bool ativo = d_->CPSImpresso->active();
    const bool emEdicao = WS_UNIDADE::editando(*d_->CPSImpresso);
    d_->GravCadImp->setEnabled(emEdicao);
    d_->CanCadImp->setEnabled(emEdicao);
    // Needs no open dataset, because IncCadImpClick opens it; deleting, on the next line, does.
    d_->IncCadImp->setEnabled(!emEdicao);
    d_->DelCadImp->setEnabled(ativo && !emEdicao);
    if (d_->PainelEdicaoImpresso)
        d_->PainelEdicaoImpresso->setVisible(emEdicao);
}

void TCad_CPSMed::filtroDonoImpressos(bool soProprios, const QString& busca)
{
    QString onde = soProprios ? QStringLiteral("WHERE RECEITA.A_MEDICOS = :MEDICO")
                              : QStringLiteral("WHERE (RECEITA.A_MEDICOS = 0 OR RECEITA.A_MEDICOS = :MEDICO)");
    // Both sides of the comparison are put in capitals: a typed " dipi " becomes "DIPI" and finds
    // any title that contains it.
    const QString texto = busca.trimmed().toUpper();
    if (!texto.isEmpty())
        onde += QStringLiteral(" AND UPPER(RECEITA.TITULO) CONTAINING :BUSCA");
    // The query is closed before its text changes, and the parameters are set after it, since they
    // belong to the new text.
    d_->TabReceita->close();
    d_->TabReceita->sql().setLine(1, onde);
    d_->TabReceita->param(QStringLiteral("MEDICO")).setValue(dados_.medicoatualsistema.trimmed().toInt());
    // The parameter exists only when the condition was added above, so it is set under the same
    // test.
    if (!texto.isEmpty())
        d_->TabReceita->param(QStringLiteral("BUSCA")).setValue(texto);
    d_->TabReceita->open();
}

void TCad_CPSMed::tsCadReceitaShow()
{
    ui::GridColumn& titulos = *d_->dbgCadReceita->columns().at(1);
    titulos.pickList.clear();
    // A desk without its professional sees the public templates only.
    if (dados_.medicoatualsistema.trimmed() == QLatin1String("0")) {
        d_->TabReceita->close();
        d_->TabReceita->sql().setLine(1, QStringLiteral("WHERE RECEITA.A_MEDICOS = 0 AND 0 = :MEDICO"));
        d_->TabReceita->param(QStringLiteral("MEDICO")).setValue(0);
        d_->TabReceita->open();
    } else {
        filtroDonoImpressos(false, {});
    }
    // The loop walks the whole list to copy its titles, and the grid would follow each step if the
    // controls stayed linked.
    d_->TabReceita->disableControls();
    for (d_->TabReceita->first(); !d_->TabReceita->eof(); d_->TabReceita->next())
        titulos.pickList << d_->TabReceita->field(QStringLiteral("TITULO")).asString();
    d_->TabReceita->first();
    d_->TabReceita->enableControls();
    // A document already open, perhaps in the middle of an edit, is left alone when the user
    // returns to the page.
    if (!d_->CPSImpresso->active())
        d_->CPSImpresso->open();
}

void TCad_CPSMed::BuscaReceitaChange()
{
    const bool soProprios =
        BuscaParametroUsuario(QStringLiteral("Mostrasoasminhas"), QStringLiteral("NADA")) == QLatin1String("S");
    filtroDonoImpressos(soProprios, d_->BuscaReceita->text());
}

void TCad_CPSMed::cbTipoReceitaChange()
{
    d_->TabReceita->close();
    const bool todos = d_->cbTipoReceita->currentIndex() <= 0;
    d_->TabReceita->sql().setLine(2, todos ? QString() : QStringLiteral("AND RECEITA.TIPO = :TIPO"));
    if (!todos)
        d_->TabReceita->param(QStringLiteral("TIPO")).setValue(d_->cbTipoReceita->currentText());
    d_->TabReceita->param(QStringLiteral("MEDICO")).setValue(dados_.medicoatualsistema.trimmed().toInt());
    d_->TabReceita->open();
}

void TCad_CPSMed::ExibirMinhasReceitasClick()
{
    // A checked item means own and public templates, so the argument is the opposite of the mark.
    // The empty text also drops a search made before.
    filtroDonoImpressos(!d_->ExibirMinhasReceitas1->isChecked(), {});
}

// Switches the grid between one attendance and the whole patient. The check box Modelo_A4 is
// connected here too, and a click on it runs the same query again.
void TCad_CPSMed::CheckBox13Click()
{
    // A document in edit has to be settled before the dataset closes under it.
    d_->CPSImpresso->checkBrowseMode();
    d_->CPSImpresso->close();
    const bool todos = d_->CheckBox13->isChecked();
    d_->CPSImpresso->sql().setLine(1, todos ? QStringLiteral("WHERE CPSIMPRESSO.CODIGOPAC = :CODIGOPAC")
                                        : QStringLiteral("WHERE CPSIMPRESSO.CODIGOCPS = :CODIGOCPS"));
    d_->CPSImpresso->open();
    // The attendance number tells rows apart only when documents of several attendances are
    // listed.
    d_->dbgCadReceita->setColumnHidden(2, !todos);
}

void TCad_CPSMed::IncCadImpClick()
{
    if (!d_->CPSImpresso->active())
        d_->CPSImpresso->open();
    // The keys, the date and the author's stamp are filled in by onNewRecord; the title is left
    // for the user, and it is required at the post.
    d_->CPSImpresso->append();
    d_->EditorCadReceita->setFocus();
}

void TCad_CPSMed::DelCadImpClick()
{
    if (!d_->CPSImpresso->active() || d_->CPSImpresso->isEmpty())
        return;
    // The answer is not the last word: beforeDelete can still refuse a document that has images.
    if (ui::Dialogs::ask(QStringLiteral("Deseja apagar o item selecionado?"), ui::Warning))
        d_->CPSImpresso->remove();
}

void TCad_CPSMed::GravCadImpClick()
{
    if (WS_UNIDADE::editando(*d_->CPSImpresso))
        d_->CPSImpresso->post();
}

void TCad_CPSMed::CanCadImpClick()
{
    if (!WS_UNIDADE::editando(*d_->CPSImpresso))
        return;
    if (ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças?"), ui::Confirmation))
        d_->CPSImpresso->cancel();
}

// Only opens the current document for typing. The author rule in beforeEdit applies, and a pending
// edit or insert is left as it is.
void TCad_CPSMed::AdicionaritemaReceitaClick()
{
    if (d_->CPSImpresso->active() && !d_->CPSImpresso->isEmpty() && d_->CPSImpresso->state() == db::State::Browse)
        d_->CPSImpresso->edit();
}

// Choosing a title loads the text of the template that bears it. A refusal to replace existing
// text throws db::Abort, which rejects the new title as well, so title and text stay together.
// AplicaModelo turns the check off when it adds to a text, since the question about replacing
// would be wrong there.
void TCad_CPSMed::CPSImpressoTITULOValidate(db::Field& campo)
{
    if (!d_->validaTituloImpresso)
        return;
    db::DataSet& doc = *d_->CPSImpresso;
    const db::Field& texto = doc.field(QStringLiteral("TEXTO"));
    // Text made only of blanks counts as empty, so the user is not asked about losing it.
    if (!texto.isNull() && !texto.asBytes().trimmed().isEmpty() &&
        !ui::Dialogs::ask(QStringLiteral("Já existe uma receita inserida. Deseja substitui-la?"), ui::Information))
        throw db::Abort();
    if (!d_->TabReceita->active())
        return;
    const QString novo = campo.asString();
    // The exact title, letter case included; the list keeps its place.
    const db::Bookmark onde = d_->TabReceita->bookmark();
    d_->TabReceita->disableControls();
    bool achou = false;
    for (d_->TabReceita->first(); !d_->TabReceita->eof() && !achou; d_->TabReceita->next())
        achou = d_->TabReceita->field(QStringLiteral("TITULO")).asString() == novo;
    // A title that matches no template is accepted as typed, and the text stays as it was.
    if (achou) {
        d_->TabReceita->prior();
        doc.field(QStringLiteral("TEXTO")).setAsBytes(d_->TabReceita->field(QStringLiteral("DESCRICAO")).asBytes());
    }
    if (d_->TabReceita->bookmarkValid(onde))
        d_->TabReceita->gotoBookmark(onde);
    d_->TabReceita->enableControls();
}

// Works in three stages: choose the target document, fill in the template's variables, then write
// title, text, heading and paper and post. The local anexar carries the first stage's decision to
// the last one, true when the text goes after the existing one.
void TCad_CPSMed::AplicaModelo(int tag)
{
    namespace d = WS_UNIDADE;
    if (!d_->TabReceita->active() || d_->TabReceita->isEmpty())
        return;
    db::DataSet& doc = *d_->CPSImpresso;
    if (!doc.active())
        doc.open();
    // Changes under way are saved first, so that the template neither mixes with them nor loses
    // them. It also brings the dataset back to browse, which the branches below test for.
    if (d_->GravCadImp->isEnabled())
        doc.post();

    // Put the current document in edit; when that is refused or there is none, a new one.
    auto editaOuNovo = [&doc] {
        if (doc.isEmpty()) {
            doc.append();
            return false;
        }
        try {
            doc.edit();
            return true;
        } catch (const db::Abort&) {
            doc.append();
            return false;
        }
    };
    bool anexar = false;
    // The title check comes back on however this ends.
    const d::SemValidacaoTitulo religa(d_->validaTituloImpresso);
    d_->validaTituloImpresso = true;
    if (tag >= 0) {
        if (tag == 1) {
            // The existing text is kept and added to, so the title change must not ask about
            // replacing it.
            d_->validaTituloImpresso = false;
            anexar = editaOuNovo();
        } else if (doc.state() == db::State::Browse) {
            doc.append();
        }
    } else if (BuscaParametroUsuario(QStringLiteral("AdicionarReceitaComDuploClick"), QStringLiteral("S")) ==
               QLatin1String("S")) {
        // The database is asked, not the grid, because the grid may be listing the whole patient.
        // With five documents from earlier attendances on screen and none for this one, the count
        // is 0 and a new document starts, instead of text being added to an old one.
        db::Statement conta(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        conta.setSql(QStringLiteral("SELECT COUNT(*) FROM CPSIMPRESSO WHERE CODIGOCPS = :CODIGOCPS"));
        conta.param(QStringLiteral("CODIGOCPS")).setValue(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
        if (conta.scalar().toInt() == 0) {
            doc.append();
        } else {
            d_->validaTituloImpresso = false;
            anexar = editaOuNovo();
        }
    } else if (!doc.isEmpty() && doc.field(QStringLiteral("TITULO")).asString() == d::kNovoLaudo) {
        // The photographs' placeholder becomes this template's report.
        d_->validaTituloImpresso = false;
        doc.edit();
        doc.field(QStringLiteral("TITULO")).setAsString(d_->TabReceita->field(QStringLiteral("TITULO")).asString());
        // The "L" set here survives the write below, which takes the template's CABECALHO only
        // when the document does not already hold "L".
        doc.field(QStringLiteral("CABECALHO")).setAsString(QStringLiteral("L"));
        doc.field(QStringLiteral("TEXTO")).clear();
        doc.post();
        d_->validaTituloImpresso = true;
    } else if (doc.state() == db::State::Browse) {
        doc.append();
    }

    const QString titulo = d_->TabReceita->field(QStringLiteral("TITULO")).asString();
    const QByteArray modelo = d_->TabReceita->field(QStringLiteral("DESCRICAO")).asBytes();
    const QStringList nomes = impresso::variaveisDoTexto(modelo);
    QByteArray texto = modelo;
    if (!nomes.isEmpty()) {
        // The form is created on first need and kept for later templates, so prepara has to give
        // it the new title and names each time.
        if (!d_->FormVariaveisRec)
            d_->FormVariaveisRec = new TFormVariaveisRec(this);
        d_->FormVariaveisRec->prepara(titulo, nomes);
        // Cancelled: the document stays as it stands, nothing is written into it.
        if (!ui::Modal::accepted(*d_->FormVariaveisRec))
            return;
        texto = impresso::preencheVariaveis(modelo, d_->FormVariaveisRec->valores());
    }
    // The placeholder branch has already posted and left the document in browse, so it is opened
    // again for the template's text.
    if (doc.state() == db::State::Browse)
        doc.edit();
    // Read before the title is set, because the title's validation can replace the text.
    const QByteArray atual = doc.field(QStringLiteral("TEXTO")).asBytes();
    // The title goes before the text on purpose. While the check is on, setting it copies the raw
    // template into TEXTO, and the next line then puts the text with its variables filled in over
    // that. In the reverse order the filled text would be in the way and the user would be asked
    // about replacing it.
    doc.field(QStringLiteral("TITULO")).setAsString(titulo);
    doc.field(QStringLiteral("TEXTO")).setAsBytes(anexar ? impresso::anexaTexto(atual, texto) : texto);
    if (doc.field(QStringLiteral("CABECALHO")).asString() != QLatin1String("L"))
        doc.field(QStringLiteral("CABECALHO")).setValue(d_->TabReceita->field(QStringLiteral("CABECALHO")).value());
    doc.field(QStringLiteral("PAPEL")).setValue(d_->TabReceita->field(QStringLiteral("PAPEL")).value());
    if (!nomes.isEmpty())
        d_->EditorCadReceita->setFocus();
    d_->validaTituloImpresso = true;
    doc.post();
    doc.first();
}
