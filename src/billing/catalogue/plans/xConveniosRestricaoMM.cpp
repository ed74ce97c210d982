// "Mat/Med Restrição p/ o Convênio": the items a plan restricts per regime and
// accommodation, filtered by group, ordered by the clicked title, with the catalogue item
// checked as it is typed, the seven regimes set at once from the popup, the restrictions
// copied from another plan and the catalogue's items imported.
#include "billing/catalogue/plans/xConvenios.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "core/xMostraAuditoria.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The first eight characters of each entry are the group code and the rest is its label. The
// filter and the import both cut the code out with left(8), so "72140046 Material" gives
// "72140046"; a new entry must keep an eight-character code at the front.
const QStringList kGruposRestricao = {
    QStringLiteral("72140046 Material"),        QStringLiteral("72140011 Medicamento"),
    QStringLiteral("72000000 Mat. Especial"),   QStringLiteral("72000001 Contraste"),
    QStringLiteral("72000002 Med. Especial"),   QStringLiteral("72000008 Ortese/Protese"),
    QStringLiteral("72000009 Sintese/Especial")};

// The regime columns with their grid titles and popup entries.
struct Regime {
    // coluna is used as the field name, the popup action's suffix and the argument of
    // MarcaRestricaoMM, so it must match the table column exactly. The other two texts carry
    // accents and are read as UTF-8.
    const char *coluna, *titulo, *entrada;
};
// The order here is the order of the grid columns and of the popup entries. A regime added here
// also needs its field declared in criaRestricaoMM and an entry in kOrdem, or its title will not
// sort.
const Regime kRegimes[] = {
    {"AMBUL", "Amb.", "Ambulatório"},     {"EMERG", "Emerg.", "Emergência"},     {"INTER", "Inter.", "Internamento"},
    {"APART", "Apart.", "Apartamento"},   {"ENFER", "Enferm.", "Enfermaria"},    {"CCIRURG", "C. Cirurg.", "Centro Cirrurgico"},
    {"UTI", "U.T.I.", "UTI"}};

// Only the first letter is stored: picking "N- Não Lançar na Conta" leaves "N" in the
// one-character column, so the letters must stay distinct.
const QStringList kEscolhas = {QStringLiteral("S- Sim"), QStringLiteral("N- Não Lançar na Conta"),
                               QStringLiteral("M- Mensg."), QStringLiteral("X- Cobrar Não (Pacote)")};

// The grid's columns and what each orders by.
const std::pair<const char*, const char*> kOrdem[] = {
    {"CODIGOMM", "R.CODIGOMM"}, {"A_NOME", "M.A_NOME"}, {"AMBUL", "R.AMBUL"},     {"EMERG", "R.EMERG"},
    {"INTER", "R.INTER"},       {"APART", "R.APART"},   {"ENFER", "R.ENFER"},     {"CCIRURG", "R.CCIRURG"},
    {"UTI", "R.UTI"},           {"OBSERVACAO", "R.OBSERVACAO"}};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the list first and the page after it, since the grid, the filter and the popup all work
// on MatMedConvRest. The list is left closed; AbreListasDaPagina opens it when its page shows.
void TCad_Convenios::criaRestricaoMM()
{
    namespace u = WS_UNIDADE;
    const TDados::Conexoes& c = Dados->conexoes();
    MatMedConvRest = new db::DataSet(c.Fatura, c.TransFatura, this);
    MatMedConvRest->setObjectName(QStringLiteral("MatMedConvRest"));
    MatMedConvRest->sql().setLines({QStringLiteral("SELECT R.*, M.A_NOME, M.A_CODAMB FROM MATMEDCONVREST R "
                                                   "LEFT JOIN MATMED M ON (M.CODIGOMM = R.CODIGOMM) WHERE R.CONVENIO = :CONVENIO"),
                                    QString(), QStringLiteral("ORDER BY M.A_NOME")});
    {
        using enum db::FieldType;
        // The fields marked Juntado come from MATMED through the join and are not columns of
        // MATMEDCONVREST, the table that updates are written to.
        dados::declaraCampos(*MatMedConvRest,
                             {{"CODIGOMM", Integer}, {"CONVENIO", Integer}, {"INDICE", Integer}, {"AMBUL", String, 1},
                              {"EMERG", String, 1}, {"INTER", String, 1}, {"APART", String, 1}, {"ENFER", String, 1},
                              {"CCIRURG", String, 1}, {"UTI", String, 1}, {"OBSERVACAO", String, 100},
                              {"USER1", Integer}, {"DATA1", DateTime}, {"USER2", Integer}, {"DATA2", DateTime},
                              {"A_NOME", String, 50, dados::Juntado}, {"A_CODAMB", String, 8, dados::Juntado}});
    }
    // One row per item and plan: the item is its key within the plan's list.
    MatMedConvRest->setUpdateTable(QStringLiteral("MATMEDCONVREST"), QStringLiteral("CODIGOMM;CONVENIO"));
    // INDICE is still numbered from its generator although the update key is the item and plan
    // pair; the bulk inserts below draw from the same generator.
    MatMedConvRest->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_MATMEDCONVREST"));
    Dados->RegistraChave(*MatMedConvRest, QStringLiteral("CODIGOMM"));
    // These stamps cover only rows added through the list. The import inserts by SQL and has to
    // write the plan, user and date itself.
    MatMedConvRest->afterInsert = [this](db::DataSet& d) {
        d.field(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
        d.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        d.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
    };
    MatMedConvRest->afterEdit = [](db::DataSet& d) {
        d.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        d.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    MatMedConvRest->afterPost = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
    MatMedConvRest->afterDelete = MatMedConvRest->afterPost;
    // A blank item passes without a lookup. For a code that is filled in, the name is fetched from
    // MATMED and put in the row at once, so the grid shows it before the row is stored. The last
    // step counts on refuse not returning, as an unknown code has no name to set.
    MatMedConvRest->field(QStringLiteral("CODIGOMM")).onValidate = [](db::Field& f) {
        if (f.isNull())
            return;
        const QVariant nome = Dados->ValorSQL(QStringLiteral("SELECT A_NOME FROM MATMED WHERE CODIGOMM = :CODIGOMM"),
                                              {{"CODIGOMM", f.value()}});
        if (nome.isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Material/Medicamento não Cadastrado"));
        f.dataSet().field(QStringLiteral("A_NOME")).setValue(nome);
    };
    // A chosen text stores its first letter.
    for (const u::Regime& r : u::kRegimes)
        MatMedConvRest->field(QString::fromLatin1(r.coluna)).onSetText = [](db::Field& f, const QString& texto) {
            TDados::CortaTexto(f, texto, 1);
        };

    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Filtar por Tipo"), TabRestricaoMM));
    FiltroRestricaoMM = servicos::nomeado(new QComboBox(TabRestricaoMM), "FiltroRestricaoMM");
    FiltroRestricaoMM->addItem(QStringLiteral("Tudo"));
    FiltroRestricaoMM->addItems(u::kGruposRestricao);
    linha->addWidget(FiltroRestricaoMM);
    PainelRestricaoMM = servicos::nomeado(new QLabel(TabRestricaoMM), "PainelRestricaoMM");
    linha->addWidget(PainelRestricaoMM, 1);
    // The layout is made here when the page has none, so that the filter row goes in first.
    // grade() then finds this same layout and adds the grid below the row.
    auto* corpo = qobject_cast<QVBoxLayout*>(TabRestricaoMM->layout());
    if (!corpo)
        corpo = new QVBoxLayout(TabRestricaoMM);
    corpo->addLayout(linha);
    // Only the plain columns go through grade(); the regimes are added one by one because each
    // also needs its pick list.
    GridRestricaoMM = grade(TabRestricaoMM, MatMedConvRest, "GridRestricaoMM",
                            {{"CODIGOMM", "Código"}, {"A_NOME", "Nome"}});
    for (const u::Regime& r : u::kRegimes)
        GridRestricaoMM->addColumn(QString::fromLatin1(r.coluna), QString::fromUtf8(r.titulo)).pickList = u::kEscolhas;
    GridRestricaoMM->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"));
    // The name belongs to the catalogue and follows the item code through the validation above, so
    // it is not typed in the grid.
    for (const auto& col : GridRestricaoMM->columns())
        if (col->fieldName == QLatin1String("A_NOME"))
            col->readOnly = true;
    ui::connect(GridRestricaoMM->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { RestricaoMMTitleClick(coluna); });
    // With this policy Qt builds the context menu from the grid's own actions, which is why each
    // action is added to the grid as well as to the menu.
    GridRestricaoMM->setContextMenuPolicy(Qt::ActionsContextMenu);
    PopupRestricaoMM = new QMenu(GridRestricaoMM);
    PopupRestricaoMM->setObjectName(QStringLiteral("PopupRestricaoMM"));
    for (const u::Regime& r : u::kRegimes) {
        QAction* a = PopupRestricaoMM->addAction(QString::fromUtf8(r.entrada));
        a->setObjectName(QStringLiteral("Marca") + QString::fromLatin1(r.coluna));
        GridRestricaoMM->addAction(a);
        // A copy is captured by the handler, which runs long after this loop has ended.
        const QString coluna = QString::fromLatin1(r.coluna);
        connect(a, &QAction::triggered, this, [this, coluna] { ui::guarded([this, coluna] { MarcaRestricaoMM(coluna); }); });
    }

    CopiarRestricaoMM = servicos::botao(QStringLiteral("Copiar do convênio número..."), "CopiarRestricaoMM", TabRestricaoMM);
    ImportarRestricaoMM = servicos::botao(QStringLiteral("Importar Cadastro Mat/Med "), "ImportarRestricaoMM", TabRestricaoMM);
    AuditoriaRestricaoMM = servicos::botao(QStringLiteral("Auditoria"), "AuditoriaRestricaoMM", TabRestricaoMM);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {CopiarRestricaoMM, ImportarRestricaoMM, AuditoriaRestricaoMM})
        botoes->addWidget(b);
    botoes->addStretch(1);
    corpo->addLayout(botoes);
    // Connected only after the combo is filled: adding the first entry moves the current index
    // from -1 to 0, which would already run the filter.
    ui::connect(FiltroRestricaoMM, &QComboBox::currentIndexChanged, this, [this](int) { FiltroRestricaoMMChange(); });
    const std::pair<QPushButton*, void (TCad_Convenios::*)()> acoes[] = {
        {CopiarRestricaoMM, &TCad_Convenios::CopiarRestricaoMMClick},
        {ImportarRestricaoMM, &TCad_Convenios::ImportarRestricaoMMClick},
        {AuditoriaRestricaoMM, &TCad_Convenios::AuditoriaRestricaoMMClick},
    };
    for (const auto& [b, f] : acoes)
        connect(b, &QPushButton::clicked, this, [this, f = f] { ui::guarded([this, f] { (this->*f)(); }); });
}

void TCad_Convenios::FiltroRestricaoMMChange()
{
    db::DataSet& lista = *MatMedConvRest;
    const bool aberta = lista.active();
    lista.close();
    const int i = FiltroRestricaoMM->currentIndex();
    lista.sql().setLine(1, i > 0 ? QStringLiteral("AND M.A_CODAMB = :GRUPO") : QString());
    // The GROUP parameter exists only while the clause is in the text, so it is set only in that
    // case. "72140011 Medicamento" binds "72140011".
    if (i > 0)
        lista.param(QStringLiteral("GRUPO")).setValue(FiltroRestricaoMM->currentText().left(8));
    // The plan is bound again before opening, since the query text has just been changed.
    if (aberta) {
        lista.param(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
        lista.open();
    }
}

void TCad_Convenios::RestricaoMMTitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(GridRestricaoMM->columns().size()))
        return;
    const QString campo = GridRestricaoMM->columns()[size_t(coluna)]->fieldName;
    QString expressao;
    // The table alias is needed because CODIGOMM exists in both joined tables and would be
    // ambiguous on its own.
    for (const auto& [nome, ordem] : WS_UNIDADE::kOrdem)
        if (campo == QLatin1String(nome))
            expressao = QString::fromLatin1(ordem);
    if (expressao.isEmpty())
        return;
    TrocaLinhaLista(*MatMedConvRest, 2, QStringLiteral("ORDER BY ") + expressao + DirecaoOrdem(expressao));
}

// Writes "X" in one regime column of every row in the open list. An active group filter limits the
// marking to that group, because only listed rows are collected.
void TCad_Convenios::MarcaRestricaoMM(const QString& coluna)
{
    db::DataSet& lista = *MatMedConvRest;
    if (!lista.active())
        return;
    // Every listed row, from the first; each post reopens the list on its row, so the rows
    // are walked by their items.
    QList<QVariant> itens;
    // The codes are gathered before anything is edited, since the posts below move the cursor this
    // loop depends on.
    for (lista.first(); !lista.eof(); lista.next())
        itens << lista.field(QStringLiteral("CODIGOMM")).value();
    for (const QVariant& item : itens) {
        // A row that is no longer in the reopened list is passed over, so the edit never lands on
        // a neighbouring row.
        if (!lista.locate(QStringLiteral("CODIGOMM"), item))
            continue;
        lista.edit();
        lista.field(coluna).setValue(QStringLiteral("X"));
        lista.post();
    }
    lista.first();
}

// Copies straight in the database, so the group filter on screen has no effect on what is copied.
// If the source restricts items 10, 20 and 30 and this plan already has 20, only 10 and 30 are
// added. The copies get a fresh INDICE but keep the user and date stamps of the source rows.
void TCad_Convenios::CopiarRestricaoMMClick()
{
    const std::optional<int> origem =
        ConvenioDaCopia(QStringLiteral("Digite o código do Convênio para copiar os Bloqueios de mat/med."));
    if (!origem)
        return;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // One statement, one unit: an item the plan already restricts keeps its own row.
    db::exec(*Dados->conexoes().Fatura,
             QStringLiteral("INSERT INTO MATMEDCONVREST (INDICE, CONVENIO, CODIGOMM, USER1, USER2, DATA1, DATA2, DATASINC, "
                            "AMBUL, EMERG, INTER, OBSERVACAO, CCIRURG, APART, ENFER, UTI, IP, IP1, VERSAO, VERSAO1, "
                            "DATAUSER1, DATAUSER2) "
                            "SELECT NEXT VALUE FOR GEN_MATMEDCONVREST, :DESTINO, R.CODIGOMM, R.USER1, R.USER2, R.DATA1, "
                            "R.DATA2, R.DATASINC, R.AMBUL, R.EMERG, R.INTER, R.OBSERVACAO, R.CCIRURG, R.APART, R.ENFER, "
                            "R.UTI, R.IP, R.IP1, R.VERSAO, R.VERSAO1, R.DATAUSER1, R.DATAUSER2 "
                            "FROM MATMEDCONVREST R WHERE R.CONVENIO = :ORIGEM AND NOT EXISTS (SELECT 1 FROM MATMEDCONVREST D "
                            "WHERE D.CONVENIO = :DESTINO AND D.CODIGOMM = R.CODIGOMM)"),
             {{"DESTINO", CodigoAtual()}, {"ORIGEM", *origem}}, tr);
    // Committed before the reopen, and the list is reopened only if it was already showing.
    tr->commitWork();
    if (MatMedConvRest->active())
        MatMedConvRest->reopen();
    ui::Dialogs::warning(QStringLiteral("Atenção! Processo concluido"));
}

// Adds the catalogue items of the chosen group, or of all listed groups for "Tudo", that the plan
// does not restrict yet. It checks the rights, collects the missing items, then inserts them one
// at a time while the panel shows the current name. The regime columns are not filled.
void TCad_Convenios::ImportarRestricaoMMClick()
{
    namespace u = WS_UNIDADE;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Realmente fazer a importação dos produtos?")))
        return;
    // The rows are added past the list's rules: their guards are checked here.
    if (!direitos_.incluir)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem acesso para executar essa ação."));
    // Only a plan whose LIBERADO is "N" accepts the import. Both guards count on refuse not
    // returning.
    if (Convenio->field(QStringLiteral("LIBERADO")).asString() != QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Situação do Convênio não Permite modificações"));
    QStringList grupos;
    const int escolhido = FiltroRestricaoMM->currentIndex();
    if (escolhido > 0)
        grupos << FiltroRestricaoMM->currentText().left(8);
    else
        for (const QString& g : u::kGruposRestricao)
            grupos << g.left(8);
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    QVariantMap valores{{"CONVENIO", CodigoAtual()}};
    QStringList marcas;
    // Builds one named parameter per group: with two groups the list becomes ":G0, :G1". Only
    // these names enter the SQL text; the codes themselves are bound as values.
    for (int i = 0; i < grupos.size(); ++i) {
        marcas << QStringLiteral(":G%1").arg(i);
        valores.insert(QStringLiteral("G%1").arg(i), grupos[i]);
    }
    // The items are read in full and the statement is gone before the first insert, because the
    // loop below commits the same transaction the statement reads in.
    std::vector<std::pair<int, QString>> itens;
    {
        db::Statement st(banco, tr);
        st.setSql(QStringLiteral("SELECT M.CODIGOMM, M.A_NOME FROM MATMED M WHERE M.A_CODAMB IN (%1) "
                                 "AND NOT EXISTS (SELECT 1 FROM MATMEDCONVREST R WHERE R.CONVENIO = :CONVENIO "
                                 "AND R.CODIGOMM = M.CODIGOMM) ORDER BY M.A_NOME")
                      .arg(marcas.join(QStringLiteral(", "))));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            st.param(it.key()).setValue(it.value());
        st.execute();
        while (st.next())
            itens.emplace_back(st.value(0).toInt(), st.value(1).toString());
    }
    MatMedConvRest->disableControls();
    try {
        for (const auto& [codigo, nome] : itens) {
            PainelRestricaoMM->setText(nome);
            db::exec(banco,
                     QStringLiteral("INSERT INTO MATMEDCONVREST (INDICE, CODIGOMM, CONVENIO, USER1, DATA1) VALUES "
                                    "(NEXT VALUE FOR GEN_MATMEDCONVREST, :CODIGOMM, :CONVENIO, :USUARIO, :AGORA)"),
                     {{"CODIGOMM", codigo}, {"CONVENIO", CodigoAtual()}, {"USUARIO", Dados->UsuarioLogado()},
                      {"AGORA", QDateTime::currentDateTime()}},
                     tr);
            // Each item is committed by itself, so a failure on the third leaves the first two
            // stored. Running the import again is harmless to them, as the NOT EXISTS above skips
            // items already present.
            tr->commitWork();
        }
    } catch (...) {
        // The controls must be enabled on this path too, or the grid would stay frozen. The reopen
        // shows the items stored before the failure, and the panel still names the item that
        // failed.
        MatMedConvRest->enableControls();
        if (MatMedConvRest->active())
            MatMedConvRest->reopen();
        throw;
    }
    PainelRestricaoMM->setText(QStringLiteral("Final da Importação !!! Cobrança diferenciada nos Materiais e Medicamentos"));
    MatMedConvRest->enableControls();
    if (MatMedConvRest->active())
        MatMedConvRest->reopen();
}

// Hands over the stamps of the current row only, which is why an open list with at least one row
// is required.
void TCad_Convenios::AuditoriaRestricaoMMClick()
{
    db::DataSet& lista = *MatMedConvRest;
    if (!lista.active() || lista.isEmpty())
        return;
    const auto v = [&lista](const char* c) { return lista.field(QString::fromLatin1(c)).asString(); };
    MostraAuditoria(v("USER1"), v("USER2"), v("DATA1"), v("DATA2"), QString(), QString(), QString(), QString());
}
