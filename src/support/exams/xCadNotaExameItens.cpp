// The "Exames" tab: the item grid, its lookups by column, the item's field checks and the
// procedure code chain, the guards and after-post steps of the items, the fixed
// "E.C.G." and "Torax P.A." buttons, and the sort by column title.
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "support/exams/xCadNotaExame.h"

namespace {
namespace WS_UNIDADE {

// The sortable columns and the expression each sorts by.
const struct {
    // Matched against the upper-cased field name of the clicked column. A column added to the grid
    // needs an entry here, otherwise OrdenaItens ignores clicks on its title. The prefixes are the
    // table aliases of the Exames2 query and must change together with it.
    const char* campo;
    const char* expressao;
} ordens[] = {{"GRUPOSUS", "E.GRUPOSUS"},   {"CODIGOAMB", "E.CODIGOAMB"}, {"A_NOME", "S.A_NOME"},
              {"A_MEDICOS", "E.A_MEDICOS"}, {"NOMEMEDICO", "M.A_NOME"},   {"MNM", "E.MNM"},
              {"QTD", "E.QTD"},             {"MATERIAL", "E.MATERIAL"},   {"NOME", "C.NOME"},
              {"PROGRAMADO", "E.PROGRAMADO"}, {"DATACOLETA", "E.DATACOLETA"}, {"USERCOLETA", "E.USERCOLETA"},
              {"URGENTE", "E.URGENTE"}};
// OrdenaItens overwrites this line of the Exames2 SQL with the ORDER BY and the next one with the
// direction. Lines inserted or removed above it in the query require this number to move too.
constexpr int linhaOrdem = 7;

// Compared with CODIGOAMB as stored, digits only. It counts as the specialist consultation only
// together with GRUPOSUS "03".
const QString consultaEspecialista = QStringLiteral("01010170");

}  // namespace WS_UNIDADE
}  // namespace

// Builds the page without a parent, so the caller has to place it in a widget that will own it.
// The grid and the memos bind to xExames1 and xExames2, and CriaItens later adds columns to
// GradeItens, so this must run before CriaItens.
QWidget* TCad_NotaExame::CriaPaginaExames()
{
    auto* pagina = new QWidget;
    auto* h = new QHBoxLayout(pagina);
    auto* v = new QVBoxLayout;
    GradeItens = new ui::DBGrid(xExames2, pagina);
    GradeItens->setObjectName(QStringLiteral("GradeItens"));
    GradeItens->setTitleColor(Dados->CorDBGridTit);
    v->addWidget(GradeItens, 1);
    BotaoDeletar = new QPushButton(QStringLiteral("Deletar um exames"), pagina);
    v->addWidget(BotaoDeletar);
    auto* textos = new QHBoxLayout;
    auto* justificativa = new QGroupBox(QString::fromUtf8("Justificar/Motivo  (Quando  se fizer necessário)"), pagina);
    auto* lj = new QVBoxLayout(justificativa);
    MemoJustificativa = new ui::DBMemo(xExames1, QStringLiteral("JUSTIFICATIVA"), justificativa);
    lj->addWidget(MemoJustificativa);
    auto* relatorio = new QGroupBox(QString::fromUtf8("Relatório"), pagina);
    auto* lr = new QVBoxLayout(relatorio);
    MemoRelatorio = new ui::DBMemo(xExames1, QStringLiteral("RESULTADO"), relatorio);
    lr->addWidget(MemoRelatorio);
    textos->addWidget(justificativa);
    textos->addWidget(relatorio);
    v->addLayout(textos);
    h->addLayout(v, 1);

    // The shortcut column: the two fixed buttons, six configurable ones from the top,
    // the package buttons, and four configurable ones filled from the bottom up.
    auto* coluna = new QVBoxLayout;
    BotaoECG = new QPushButton(QStringLiteral("E.C.G."), pagina);
    // ExameRapidoClick recognises the E.C.G. button by this exact tag and treats another value as
    // the chest exam, so the two numbers must stay in step.
    BotaoECG->setProperty("tag", 40101010);
    BotaoTorax = new QPushButton(QStringLiteral("Torax P.A."), pagina);
    BotaoTorax->setProperty("tag", 40805018);
    coluna->addWidget(BotaoECG);
    coluna->addWidget(BotaoTorax);
    for (int i = 0; i < 10; ++i)
        BotoesConfiguraveis << new QPushButton(pagina);
    for (int i = 0; i < 6; ++i)
        coluna->addWidget(BotoesConfiguraveis[i]);
    BotaoPacotes = new QPushButton(QStringLiteral("Pacotes"), pagina);
    BotaoPacotes->setToolTip(QString::fromUtf8("Inserir procedimentos de pacotes selecionáveis."));
    BotaoKit = new QPushButton(QStringLiteral("Kit"), pagina);
    BotaoKit->setToolTip(QStringLiteral("Kit de Procedimento (Ctrl + Ins)"));
    BotaoHorario = new QPushButton(QString::fromUtf8("Horário"), pagina);
    BotaoHorario->setToolTip(QString::fromUtf8("Inserir Procedimento por Horário"));
    for (QPushButton* b : {BotaoPacotes, BotaoKit, BotaoHorario})
        coluna->addWidget(b);
    coluna->addStretch();
    // Adding 9, 8, 7 and then 6 below the stretch puts button 6 at the very bottom and button 9 at
    // the top of that group.
    for (int i = 9; i >= 6; --i)
        coluna->addWidget(BotoesConfiguraveis[i]);
    h->addLayout(coluna);

    ui::connect(BotaoDeletar, &QPushButton::clicked, this, [this] { DeletarItemClick(); });
    ui::connect(BotaoECG, &QPushButton::clicked, this, [this] { ExameRapidoClick(BotaoECG->property("tag").toInt()); });
    ui::connect(BotaoTorax, &QPushButton::clicked, this,
                [this] { ExameRapidoClick(BotaoTorax->property("tag").toInt()); });
    // The tag is read at the moment of the click, not when connecting, so a button can be given
    // its code after this page is built.
    for (QPushButton* b : BotoesConfiguraveis)
        ui::connect(b, &QPushButton::clicked, this, [this, b] { BotaoConfiguravelClick(b->property("tag").toInt()); });
    ui::connect(BotaoPacotes, &QPushButton::clicked, this, [this] { PacotesSelecionaveisClick(); });
    ui::connect(BotaoKit, &QPushButton::clicked, this, [this] { KitClick(); });
    ui::connect(BotaoHorario, &QPushButton::clicked, this, [this] { HorarioClick(); });
    return pagina;
}

// Defines the item dataset's fields, its link to the request, its event handlers and the grid
// columns. The handlers form a chain: beforeInsert checks the request, onNewRecord copies values
// from it, the validators fill the descriptions, and afterPost commits and reloads.
void TCad_NotaExame::CriaItens()
{
    db::DataSet& i = *Exames2;
    i.addField(QStringLiteral("SEQUENCIA"), db::FieldType::Integer);
    i.addField(QStringLiteral("A_NOTAMED"), db::FieldType::Integer).required = true;
    i.addField(QStringLiteral("GRUPOSUS"), db::FieldType::String, 2).displayLabel = QStringLiteral(" ");
    db::Field& codigo = i.addField(QStringLiteral("CODIGOAMB"), db::FieldType::String, 8);
    codigo.displayLabel = QStringLiteral("Cod. AMB");
    // The mask shows punctuation around eight digits, which matches the field size of 8; for
    // example, 40101010 appears as 40.10.101-0. Code that compares CODIGOAMB uses the bare digits.
    codigo.editMask = QStringLiteral("99.99.999-9;0;_");
    codigo.required = true;
    i.addField(QStringLiteral("CODIGOSERV"), db::FieldType::Integer);
    i.addField(QStringLiteral("QTD"), db::FieldType::Integer).displayLabel = QStringLiteral("Qtd");
    i.addField(QStringLiteral("A_MEDICOS"), db::FieldType::Integer).displayLabel = QStringLiteral("Prof.");
    i.addField(QStringLiteral("A_DATA1"), db::FieldType::DateTime);
    db::Field& programado = i.addField(QStringLiteral("PROGRAMADO"), db::FieldType::DateTime);
    programado.displayLabel = QStringLiteral("Programado p/");
    programado.displayFormat = QStringLiteral("dd/mm/yy hh:nn");
    i.addField(QStringLiteral("URGENTE"), db::FieldType::String, 1).displayLabel = QStringLiteral("Urgente?");
    i.addField(QStringLiteral("MATERIAL"), db::FieldType::SmallInt).displayLabel = QStringLiteral("Material");
    i.addField(QStringLiteral("ESPECIALIDADE"), db::FieldType::String, 4);
    i.addField(QStringLiteral("MNM"), db::FieldType::String, 10).displayLabel = QStringLiteral("MNM");
    // Written by the nursing chart and by the account's drain only.
    db::Field& coleta = i.addField(QStringLiteral("DATACOLETA"), db::FieldType::DateTime);
    coleta.displayLabel = QStringLiteral("Data Coleta");
    // Keeps the column readable in the grid but out of the updates sent for an item, so posting an
    // item does not overwrite a collection recorded elsewhere. USERCOLETA and CPSIMPOR follow the
    // same rule.
    coleta.providerInUpdate = false;
    db::Field& usuarioColeta = i.addField(QStringLiteral("USERCOLETA"), db::FieldType::Integer);
    usuarioColeta.displayLabel = QString::fromUtf8("Usuário Coleta");
    usuarioColeta.providerInUpdate = false;
    i.addField(QStringLiteral("CPSIMPOR"), db::FieldType::Integer).providerInUpdate = false;
    // The name columns come from other tables: A_NOME from the procedure, NOMEMEDICO from the
    // professional and NOME from the collection material. The validators write them so the row
    // shows the new description before it is posted and reloaded.
    i.addField(QStringLiteral("A_NOME"), db::FieldType::String, 200).displayLabel =
        QString::fromUtf8("Descrição do Procedimento");
    i.addField(QStringLiteral("LAB"), db::FieldType::String, 10).displayLabel = QStringLiteral("MNM");
    i.addField(QStringLiteral("JUSTIFICATIVA"), db::FieldType::String, 1);
    i.addField(QStringLiteral("NOMEMEDICO"), db::FieldType::String, 40).displayLabel = QStringLiteral("Nome Profissional");
    i.addField(QStringLiteral("NOME"), db::FieldType::String, 60).displayLabel = QString::fromUtf8("Descrição Mat. Coleta");
    i.setMasterSource(xExames1);

    i.field(QStringLiteral("CODIGOAMB")).onValidate = [this](db::Field& f) { ValidaCodigo(f); };
    i.field(QStringLiteral("A_MEDICOS")).onValidate = [this](db::Field& f) { ValidaMedicoItem(f); };
    i.field(QStringLiteral("MATERIAL")).onValidate = [this](db::Field& f) { ValidaMaterial(f); };

    i.beforeInsert = [this](db::DataSet&) {
        // The request is posted first because the new item copies its A_NOTAMED key and belongs to
        // a saved request. If no request exists after that, the insert is dropped without a
        // message.
        if (EmEdicao())
            Exames1->post();
        if (!Exames1->active() || Exames1->isEmpty())
            throw db::Abort();
        // A request flagged by MarcaEnviado takes no new items. User 1 sees the same warning but
        // may continue, and the IMPORTADO check below still applies to that user.
        if (Exames1->field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S")) {
            ui::Dialogs::warning(QString::fromUtf8("Solicitação de Exame já Impresso\rImpossivel Modificar"));
            if (Dados->UsuarioLogado() != 1)
                throw db::Abort();
        }
        if (Exames1->field(QStringLiteral("IMPORTADO")).asString().trimmed() == QLatin1String("S"))
            ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Procedimentos já importados"));
    };
    i.onNewRecord = [this](db::DataSet& ds) {
        // The master key must be filled here since the field is required. Date and professional
        // start from the request; when the request has no professional, the item's field stays
        // null.
        ds.field(QStringLiteral("A_NOTAMED")).setValue(Exames1->field(QStringLiteral("A_NOTAMED")).value());
        ds.field(QStringLiteral("A_DATA1")).setValue(Exames1->field(QStringLiteral("DATAHORA")).value());
        ds.field(QStringLiteral("QTD")).setValue(1);
        const QVariant medico = Exames1->field(QStringLiteral("A_MEDICOS")).value();
        if (!medico.isNull()) {
            ds.field(QStringLiteral("A_MEDICOS")).setValue(medico);
        }
    };
    i.beforeEdit = [this](db::DataSet&) {
        // Both guards run before the row enters edit, so each path that edits an item, whether
        // typing in the grid or a lookup through ConsultaColuna, passes them.
        GuardaImpresso(QStringLiteral("alterar"));
        GuardaColetado();
    };
    i.beforeDelete = [this](db::DataSet& ds) {
        // A filled USERCOLETA means the item has been collected, and a collected item cannot be
        // removed. The imported state is held by the request, so it blocks deletion of all its
        // items.
        if (!ds.field(QStringLiteral("USERCOLETA")).isNull())
            ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Procedimentos já coletado"));
        if (Exames1->field(QStringLiteral("IMPORTADO")).asString().trimmed() == QLatin1String("S"))
            ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Procedimentos já importados"));
    };
    i.beforePost = [](db::DataSet& ds) {
        // onNewRecord already starts the quantity at 1; this covers a quantity that was cleared
        // afterwards, on new and edited rows alike.
        if (ds.field(QStringLiteral("QTD")).isNull())
            ds.field(QStringLiteral("QTD")).setValue(1);
    };
    // Posting and deleting share the same step, so both commit, reload the grid and keep the
    // position.
    i.afterPost = [this](db::DataSet&) { DepoisDeGravarItem(); };
    i.afterDelete = [this](db::DataSet&) { DepoisDeGravarItem(); };

    // The grid's columns in their order.
    const struct {
        const char* campo;
        int largura;
        bool consulta;
        bool somenteLeitura;
    } colunas[] = {{"GRUPOSUS", 20, false, false},   {"CODIGOAMB", 80, true, false},  {"A_NOME", 250, false, true},
                   {"A_MEDICOS", 50, true, false},   {"NOMEMEDICO", 150, false, true}, {"MNM", 70, true, false},
                   {"QTD", 40, false, false},        {"MATERIAL", 60, true, false},   {"NOME", 150, false, true},
                   {"PROGRAMADO", 110, false, false}, {"DATACOLETA", 110, false, true}, {"USERCOLETA", 80, false, true},
                   {"URGENTE", 60, false, false}};
    for (const auto& c : colunas) {
        ui::GridColumn& col = GradeItens->addColumn(QString::fromLatin1(c.campo), QString(), c.largura);
        col.ellipsis = c.consulta;
        col.readOnly = c.somenteLeitura;
        if (QLatin1String(c.campo) == QLatin1String("URGENTE"))
            col.pickList = {QStringLiteral("S"), QStringLiteral("N")};
    }
    // GRUPOSUS stays in the column list though hidden, so the column indexes used by OrdenaItens
    // still count it.
    GradeItens->columns().front()->visible = false;
    GradeItens->onEllipsis = [this](ui::DBGrid& g, const QString& campo) {
        const QString c = campo.toUpper();
        // Only these three columns have their own lookup; everything else goes to the procedure
        // lookup.
        const bool propria = c == QLatin1String("A_MEDICOS") || c == QLatin1String("MATERIAL") || c == QLatin1String("MNM");
        (void)g;
        ConsultaColuna(propria ? c : QStringLiteral("CODIGOAMB"));
    };
    GradeItens->horizontalHeader()->setSectionsClickable(true);
    ui::connect(GradeItens->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenaItens(c); });
    GradeItens->installEventFilter(this);
    PintaLinhaGrid(*GradeItens);
}

// ---------------------------------------------------------------- field checks

void TCad_NotaExame::ValidaMedicoItem(db::Field& campo)
{
    if (campo.isNull())
        return;
    const QVariant nome = agenda::Valor(*Dados, QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                                        {{QStringLiteral("M"), campo.asInteger()}});
    if (nome.isNull()) {
        ui::Dialogs::warning(QString::fromUtf8("Profissional não Cadastrado"));
        campo.dataSet().field(QStringLiteral("NOMEMEDICO")).setValue(QVariant());
        throw db::Abort();
    }
    campo.dataSet().field(QStringLiteral("NOMEMEDICO")).setValue(nome);
}

// Works as ValidaMedicoItem does for the collection material: null is accepted, an unknown index
// is refused, and a known one brings its name into NOME.
void TCad_NotaExame::ValidaMaterial(db::Field& campo)
{
    if (campo.isNull())
        return;
    const QVariant nome = agenda::Valor(*Dados, QStringLiteral("SELECT NOME FROM MATCOLETA WHERE INDICE = :I"),
                                        {{QStringLiteral("I"), campo.asInteger()}});
    if (nome.isNull())
        ui::Dialogs::refuse(ui::Information, QString::fromUtf8("Material não Cadastrado"));
    campo.dataSet().field(QStringLiteral("NOME")).setValue(nome);
}

// The code rules live in ValidaCodigoExame, which receives the request's date and a callback that
// cancels the item being edited. An accepted code fills the description and the service code.
void TCad_NotaExame::ValidaCodigo(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    const CodigoExameAceito aceito =
        ValidaCodigoExame(Atendimento(), campo.asString(), Exames1->field(QStringLiteral("DATAHORA")).value().toDate(),
                          [&ds] { ds.cancel(); });
    // An exempt code has no catalogue data to copy, so A_NOME and CODIGOSERV are left untouched.
    if (aceito.isento)
        return;
    ds.field(QStringLiteral("A_NOME")).setValue(aceito.nome);
    ds.field(QStringLiteral("CODIGOSERV")).setValue(aceito.codigoServ);
}

// ---------------------------------------------------------------- after-post steps

void TCad_NotaExame::DepoisDeGravarItem()
{
    namespace x = WS_UNIDADE;
    Dados->conexoes().TransFatura->commitWork();
    // The key, the specialist test and the row number are read before close(), because they
    // describe the row just handled and are out of reach once the dataset is closed.
    const QVariant sequencia = Exames2->field(QStringLiteral("SEQUENCIA")).value();
    const bool especialista = Exames2->field(QStringLiteral("GRUPOSUS")).asString().trimmed() == QLatin1String("03") &&
                              Exames2->field(QStringLiteral("CODIGOAMB")).asString().trimmed() == x::consultaEspecialista;
    const int linha = Exames2->recNo();
    Exames2->close();
    Exames2->open();
    // The key is preferred because sorting can move a row after it is saved. Without a usable key
    // the old row number is used, limited to the rows that remain: position 5 with 4 rows left
    // becomes 4.
    if (sequencia.isNull() || !Exames2->locate(QStringLiteral("SEQUENCIA"), sequencia))
        Exames2->setRecNo(std::min(linha, Exames2->recordCount()));
    // The specialist consultation makes an exam request an interconsultation; a
    // follow-up keeps its kind.
    const QString tipo = Exames1->field(QStringLiteral("TIPOVISITA")).asString().trimmed();
    // Only the exact pair GRUPOSUS "03" and this code triggers the change. A request already "I"
    // needs no second post, kind "A" is kept, and posGravacao_ suppresses the step. The request is
    // put into edit only from Browse, so an edit already open is continued and posted.
    if (especialista && !posGravacao_ && tipo != QLatin1String("I") && tipo != QLatin1String("A")) {
        if (Exames1->state() == db::State::Browse)
            Exames1->edit();
        Exames1->field(QStringLiteral("TIPOVISITA")).setValue(QStringLiteral("I"));
        Exames1->post();
    }
}

// Posts the row being typed so that printing and sorting work on saved items. A row with no code
// is left alone, since CODIGOAMB is required and the post could not succeed. The post runs
// DepoisDeGravarItem, so the items are reloaded on return.
void TCad_NotaExame::GravaItemPendente()
{
    if (Exames2->active() && Exames2->state() != db::State::Browse &&
        !Exames2->field(QStringLiteral("CODIGOAMB")).asString().trimmed().isEmpty())
        Exames2->post();
}

// ---------------------------------------------------------------- adding and deleting items

bool TCad_NotaExame::AdicionaItem(const QString& grupoSus, const QString& codigo, const QVariant& quantidade)
{
    return AdicionaItem(grupoSus, codigo, quantidade,
                        QStringLiteral("Codigo ") + codigo + QString::fromUtf8(" não incluido") + QStringLiteral("\r") +
                            QStringLiteral("Favor Verificar"));
}

// Adds one item and returns whether it was saved. Errors from setting the fields or posting are
// swallowed, the row is cancelled and falha is shown, so a caller adding several codes can go on
// with the next. On success the items have been committed and reloaded.
bool TCad_NotaExame::AdicionaItem(const QString& grupoSus, const QString& codigo, const QVariant& quantidade,
                                  const QString& falha)
{
    if (!Exames2->active())
        Exames2->open();
    // A refused append (a sent or posted request) stops the caller with its own message.
    Exames2->append();
    try {
        // An empty group leaves GRUPOSUS unset instead of writing an empty string.
        if (!grupoSus.isEmpty())
            Exames2->field(QStringLiteral("GRUPOSUS")).setValue(grupoSus);
        Exames2->field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        // A null, zero or negative quantity keeps the 1 given by onNewRecord.
        if (!quantidade.isNull() && quantidade.toInt() > 0)
            Exames2->field(QStringLiteral("QTD")).setValue(quantidade.toInt());
        Exames2->post();
        return true;
    } catch (const db::Abort&) {
    } catch (const std::exception&) {
    }
    // The half-filled row has to be removed before the message, otherwise it would remain pending
    // in the grid.
    Exames2->cancel();
    ui::Dialogs::error(falha);
    return false;
}

void TCad_NotaExame::ExameRapidoClick(int tag)
{
    const AtendimentoExame a = Atendimento();
    const bool torax = tag != 40101010;
    // The button only says which exam is wanted; the code itself depends on the agreement and on
    // whether its fee table is CBHPM.
    const QString codigo = CodigoExameRapido(torax, a.nomeConvenio, a.fromConvenio, a.tabCbhpm, false);
    // A SUS attendance stores the item under group "02" with its own messages. An agreement whose
    // name starts with PLANSERV skips this branch even when sus() is true and is added without a
    // group.
    if (!a.nomeConvenio.trimmed().startsWith(QLatin1String("PLANSERV")) && a.sus()) {
        AdicionaItem(QStringLiteral("02"), codigo, {},
                     torax ? QStringLiteral("Codigo 02.04.03.017-0 (Torax P.A) não incluido\rFavor Verificar")
                           : QStringLiteral("Codigo 02.11.02.003-6 (ECG) não incluido\rFavor Verificar"));
        return;
    }
    AdicionaItem(QString(), codigo);
}

void TCad_NotaExame::DeletarItemClick()
{
    if (!Exames2->active() || Exames2->isEmpty())
        return;
    // A row not yet posted is only cancelled: nothing is stored to delete, so the beforeDelete
    // checks do not apply. A stored row goes through remove() and those checks.
    if (Exames2->state() == db::State::Insert) {
        Exames2->cancel();
        return;
    }
    Exames2->remove();
}

// ---------------------------------------------------------------- lookups and sort

void TCad_NotaExame::ConsultaColuna(const QString& campo, const QString& tecla)
{
    db::DataSet& i = *Exames2;
    if (!i.active())
        return;
    if (!Consulta)
        CriaConsulta(this);
    // Only a row in Browse needs edit(), which runs the beforeEdit guards; a row being inserted or
    // edited is written directly. Several calls in a row therefore share one edit, which is left
    // for the user to post.
    const auto escreve = [&i](const QString& nome, const QVariant& valor) {
        if (i.state() == db::State::Browse)
            i.edit();
        i.field(nome).setValue(valor);
    };
    if (campo == QLatin1String("A_MEDICOS")) {
        Consulta->Label3->setText(QStringLiteral("Medicos"));
        if (Consulta->ShowMedicos() == 1)
            escreve(campo, Consulta->A_Medicos());
    } else if (campo == QLatin1String("MATERIAL")) {
        Consulta->Label3->setText(QStringLiteral("MatColeta"));
        if (Consulta->ShowMatColeta() == 1)
            escreve(campo, Consulta->MatColeta());
    } else if (campo == QLatin1String("MNM")) {
        Consulta->Label3->setText(QStringLiteral("Mneumonico2"));
        Consulta->x_CodigoAMB = i.field(QStringLiteral("CODIGOAMB")).asString();
        if (Consulta->ShowMNM2() == 1)
            escreve(campo, Consulta->mnm());
    } else {
        if (!ConsultaProc)
            CriaConsultaProc(this);
        // Starting the edit before the dialog opens lets the guards stop a typed key at once, not
        // after a procedure has been chosen.
        if (!tecla.isEmpty() && i.state() == db::State::Browse)
            i.edit();
        ConsultaProc->TeclaInicial = tecla;
        // An empty grid in Browse has no current row, so the lookup starts blank; a row being
        // inserted is read even when the dataset is otherwise empty.
        const QString atual = i.isEmpty() && i.state() == db::State::Browse ? QString()
                                                                            : i.field(QStringLiteral("CODIGOAMB")).asString();
        if (!atual.trimmed().isEmpty())
            ConsultaProc->PreparaCodigoInicial(atual);
        // Moves the shared agreement dataset to the one of this attendance before the dialog is
        // shown.
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), Atendimento().convenio);
        if (ConsultaProc->ShowModalParts() != 1)
            return;
        // GRUPOSUS is not present in every result of the procedure lookup, so the field is
        // searched for first; a missing or blank group is stored as null.
        const QString grupo = ConsultaProc->Query1->active() && ConsultaProc->Query1->findField(QStringLiteral("GRUPOSUS"))
                                  ? ConsultaProc->Query1->field(QStringLiteral("GRUPOSUS")).asString()
                                  : QString();
        const QString codigo = ConsultaProc->CodigoAMB();
        const int servico = ConsultaProc->CodigoServ();
        escreve(QStringLiteral("GRUPOSUS"), grupo.trimmed().isEmpty() ? QVariant() : QVariant(grupo.trimmed()));
        escreve(QStringLiteral("CODIGOAMB"), codigo);
        // Writing CODIGOAMB brings in a service code through ValidaCodigo. The one picked in the
        // lookup replaces it, but only when it is not zero and the field already holds a value.
        if (servico != 0 && !i.field(QStringLiteral("CODIGOSERV")).isNull())
            escreve(QStringLiteral("CODIGOSERV"), servico);
    }
}

// Sorts by rewriting two lines of the query and reopening it. The text stays in the dataset, so
// reloads after a post keep the chosen order.
void TCad_NotaExame::OrdenaItens(int coluna)
{
    namespace x = WS_UNIDADE;
    if (coluna < 0 || coluna >= int(GradeItens->columns().size()))
        return;
    const QString campo = GradeItens->columns()[size_t(coluna)]->fieldName.toUpper();
    QString expressao;
    for (const auto& o : x::ordens)
        if (campo == QLatin1String(o.campo))
            expressao = QString::fromLatin1(o.expressao);
    if (expressao.isEmpty())
        return;
    // A first click on a column sorts ascending, the next one gives DESC, and a third returns to
    // ascending. Moving to another column starts at ascending again.
    if (coluna == colunaOrdem_)
        direcaoOrdem_ = direcaoOrdem_.isEmpty() ? QStringLiteral("DESC") : QString();
    else
        direcaoOrdem_.clear();
    const QString titulo = GradeItens->model()->headerData(coluna, Qt::Horizontal).toString();
    const int largura = GradeItens->fontMetrics().horizontalAdvance(titulo);
    // Widens a column too narrow for its title. A 50-pixel title needs 66, so a column below that
    // becomes 76; wider ones keep their size.
    if (GradeItens->columnWidth(coluna) < largura + 16)
        GradeItens->setColumnWidth(coluna, largura + 16 + 10);
    // The row being typed must be saved before the query is closed below.
    GravaItemPendente();
    Exames2->sql().setLine(x::linhaOrdem, QStringLiteral("ORDER BY ") + expressao);
    Exames2->sql().setLine(x::linhaOrdem + 1, direcaoOrdem_);
    Exames2->close();
    Exames2->open();
    colunaOrdem_ = coluna;
}
