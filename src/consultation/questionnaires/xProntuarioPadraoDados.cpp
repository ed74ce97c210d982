// The editor's datasets and the rules of their rows: defaults, the type letters, and
// after each save the commit, the reopening on the same row and the schema the
// definition generates.
#include <QFrame>

#include "consultation/questionnaires/xModeloQuestionario.h"
#include "consultation/questionnaires/xProntuarioPadrao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The datasets and the commits after each save must use this same transaction, or a commit would
// leave the edited rows pending. Without a TransFatura the default transaction of the Fatura
// database takes its place.
db::Transaction& transacaoEditor()
{
    db::Transaction* t = Dados->conexoes().TransFatura;
    return t ? *t : Dados->conexoes().Fatura->defaultTransaction();
}

// A name the dataset does not have is skipped, so a wrong name in the list shows up only as a
// missing label. The labels are read as UTF-8 because of their accents; the field names are plain
// ASCII.
void rotulos(db::DataSet& ds, std::initializer_list<std::pair<const char*, const char*>> lista)
{
    for (const auto& [campo, rotulo] : lista)
        if (db::Field* f = ds.findField(QString::fromLatin1(campo)))
            f->displayLabel = QString::fromUtf8(rotulo);
}

// The one-letter switches are typed in upper case.
void maiuscula(db::Field& f)
{
    f.editMask = QStringLiteral(">L;1;_");
    // Typed or picked text is reduced to one capital: " sim" becomes "S", and blank text becomes
    // null rather than an empty string. This applies to text entry; code that calls setValue
    // supplies the letter itself.
    f.onSetText = [](db::Field& campo, const QString& texto) {
        const QString letra = texto.trimmed().left(1).toUpper();
        campo.setValue(letra.isEmpty() ? QVariant() : QVariant(letra));
    };
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the chain GruposPrincipais, IBDataSet1, IBDataSet2, IBDataSet3, each one the master of
// the next through its data source. Each detail query names its parameter after the master's key
// field: ID_GRUPO, then ID_PRONT_GRUPO, then ID_PRONT_PERG. Renaming a column or a parameter on
// one side breaks the match. ItensGrupo stands outside the chain, and Button1Click sets its
// parameter by hand.
void TProntuarioPadrao::criaDados()
{
    using namespace WS_UNIDADE;
    db::Database* banco = Dados->conexoes().Fatura;
    db::Transaction* transacao = &transacaoEditor();
    using db::FieldType;

    GruposPrincipais = new db::DataSet(banco, transacao, this);
    GruposPrincipais->setObjectName(QStringLiteral("GruposPrincipais"));
    // Grouping by every selected column leaves one row for each distinct model, even where the
    // view repeats it.
    GruposPrincipais->sql().setLines({QStringLiteral("SELECT ID_GRUPO, GRUPO_DESCRICAO, TIPO, ORDEM FROM VW_PRONTUARIO_GRUPO"),
                                      QStringLiteral("WHERE PAI = 0"),
                                      QStringLiteral("GROUP BY ID_GRUPO, GRUPO_DESCRICAO, TIPO, ORDEM"),
                                      QStringLiteral("ORDER BY ORDEM, ID_GRUPO")});
    GruposPrincipais->addField(QStringLiteral("ID_GRUPO"), FieldType::Integer).displayLabel = QStringLiteral("Grupo");
    GruposPrincipais->addField(QStringLiteral("GRUPO_DESCRICAO"), FieldType::String, 200).displayLabel =
        QStringLiteral("Descrição");
    GruposPrincipais->addField(QStringLiteral("TIPO"), FieldType::String, 1).displayLabel = QStringLiteral("Tipo");
    GruposPrincipais->addField(QStringLiteral("ORDEM"), FieldType::SmallInt).visible = false;
    // These rows come from a grouped view and the dataset gets no update table, so its fields are
    // display only.
    for (const auto& f : GruposPrincipais->fields())
        f->readOnly = true;
    DataSource1 = new db::DataSource(GruposPrincipais, this);

    IBDataSet1 = new db::DataSet(banco, transacao, this);
    IBDataSet1->setObjectName(QStringLiteral("IBDataSet1"));
    // The parameter is used twice: once for the sections below the model and once for the model's
    // own row, which is how the model itself can be edited in this dataset.
    IBDataSet1->sql().setLines(
        {QStringLiteral("SELECT ID_PRONT_GRUPO, ID_PRONT_GRUPO_PAI, GRUPO_DESCRICAO, GRUPO_ORDEM, GRUPO_ATIVO, MENU, TIPO"),
         QStringLiteral("FROM PRONTUARIO_GRUPO"),
         QStringLiteral("WHERE ID_PRONT_GRUPO_PAI = :ID_GRUPO OR ID_PRONT_GRUPO = :ID_GRUPO"),
         QStringLiteral("ORDER BY GRUPO_ORDEM, ID_PRONT_GRUPO")});
    IBDataSet1->addField(QStringLiteral("ID_PRONT_GRUPO"), FieldType::Integer);
    IBDataSet1->addField(QStringLiteral("ID_PRONT_GRUPO_PAI"), FieldType::Integer);
    IBDataSet1->addField(QStringLiteral("GRUPO_DESCRICAO"), FieldType::String, 200).required = true;
    IBDataSet1->addField(QStringLiteral("GRUPO_ORDEM"), FieldType::SmallInt);
    maiuscula(IBDataSet1->addField(QStringLiteral("GRUPO_ATIVO"), FieldType::String, 1));
    maiuscula(IBDataSet1->addField(QStringLiteral("MENU"), FieldType::String, 1));
    db::Field& tipoGrupo = IBDataSet1->addField(QStringLiteral("TIPO"), FieldType::String, 1);
    maiuscula(tipoGrupo);
    // Runs on the letter that maiuscula has already raised to upper case, so a typed "p" is
    // checked as "P".
    tipoGrupo.onValidate = [this](db::Field& f) { IBDataSet1TIPOValidate(f); };
    rotulos(*IBDataSet1, {{"ID_PRONT_GRUPO", "Grupo"}, {"ID_PRONT_GRUPO_PAI", "Grupo Pai"},
                          {"GRUPO_DESCRICAO", "Descrição"}, {"GRUPO_ORDEM", "Ordem"}, {"GRUPO_ATIVO", "Ativo"},
                          {"TIPO", "Tipo"}});
    IBDataSet1->setUpdateTable(QStringLiteral("PRONTUARIO_GRUPO"), QStringLiteral("ID_PRONT_GRUPO"));
    IBDataSet1->setGeneratorField(QStringLiteral("ID_PRONT_GRUPO"), QStringLiteral("GEN_PRONTUARIO_GRUPO_ID"));
    IBDataSet1->setMasterSource(DataSource1);
    IBDataSet1->afterInsert = [this](db::DataSet& ds) { IBDataSet1AfterInsert(ds); };
    IBDataSet1->beforePost = [this](db::DataSet& ds) { IBDataSet1BeforePost(ds); };
    IBDataSet1->afterPost = [this](db::DataSet& ds) { IBDataSet1AfterPost(ds); };
    // DataSource3 belongs to IBDataSet1 and DataSource2 to IBDataSet2; the numbers cross, so check
    // the dataset and not the number when binding a control.
    DataSource3 = new db::DataSource(IBDataSet1, this);

    IBDataSet2 = new db::DataSet(banco, transacao, this);
    IBDataSet2->setObjectName(QStringLiteral("IBDataSet2"));
    IBDataSet2->sql().setLines(
        {QStringLiteral("SELECT ID_PRONT_PERG, PRONT_PERG_GRUPO, PRONT_PERG_DESCRICAO, PRONT_PERG_TIPO, PRONT_PERG_ATIVO,"),
         QStringLiteral("PRONT_PERG_ORDEM, TOPO, ESQUERDO, ALTURA, LARGURA, OBRIGATORIO, RESPOSTAPADRAO"),
         QStringLiteral("FROM PRONTUARIO_PERGUNTA"), QStringLiteral("WHERE PRONT_PERG_GRUPO = :ID_PRONT_GRUPO"),
         QStringLiteral("ORDER BY PRONT_PERG_ORDEM, ID_PRONT_PERG")});
    IBDataSet2->addField(QStringLiteral("ID_PRONT_PERG"), FieldType::Integer);
    IBDataSet2->addField(QStringLiteral("PRONT_PERG_GRUPO"), FieldType::Integer);
    IBDataSet2->addField(QStringLiteral("PRONT_PERG_DESCRICAO"), FieldType::String, 200).required = true;
    db::Field& tipo = IBDataSet2->addField(QStringLiteral("PRONT_PERG_TIPO"), FieldType::String, 1);
    tipo.editMask = QStringLiteral("!>L;1;_");
    tipo.onSetText = [this](db::Field& f, const QString& texto) { IBDataSet2PRONT_PERG_TIPOSetText(f, texto); };
    // Null passes here, so a question may be left without a type; a letter outside the accepted
    // ones is refused with the message that belongs to the check.
    tipo.onValidate = [](db::Field& f) {
        if (!f.isNull() && !TipoPerguntaValido(f.value().toString()))
            ui::Dialogs::refuse(ui::Warning, MensagemTipoPerguntaInvalido());
    };
    maiuscula(IBDataSet2->addField(QStringLiteral("PRONT_PERG_ATIVO"), FieldType::String, 1));
    IBDataSet2->addField(QStringLiteral("PRONT_PERG_ORDEM"), FieldType::SmallInt);
    for (const char* c : {"TOPO", "ESQUERDO", "ALTURA", "LARGURA"})
        IBDataSet2->addField(QString::fromLatin1(c), FieldType::SmallInt);
    maiuscula(IBDataSet2->addField(QStringLiteral("OBRIGATORIO"), FieldType::String, 1));
    IBDataSet2->addField(QStringLiteral("RESPOSTAPADRAO"), FieldType::String, 100);
    rotulos(*IBDataSet2, {{"ID_PRONT_PERG", "Id. Pergunta"}, {"PRONT_PERG_GRUPO", "Grupo"},
                          {"PRONT_PERG_DESCRICAO", "Pergunta"}, {"PRONT_PERG_TIPO", "Tipo"},
                          {"PRONT_PERG_ATIVO", "Ativo"}, {"PRONT_PERG_ORDEM", "Ordem"}, {"ALTURA", "Altura"},
                          {"LARGURA", "Largura"}, {"OBRIGATORIO", "Obrigatório"}, {"TOPO", "Topo"},
                          {"ESQUERDO", "Esquerdo"}});
    IBDataSet2->setUpdateTable(QStringLiteral("PRONTUARIO_PERGUNTA"), QStringLiteral("ID_PRONT_PERG"));
    IBDataSet2->setGeneratorField(QStringLiteral("ID_PRONT_PERG"), QStringLiteral("GEN_PRONTUARIO_PERGUNTA_ID"));
    IBDataSet2->setMasterSource(DataSource3);
    IBDataSet2->afterInsert = [this](db::DataSet& ds) { IBDataSet2AfterInsert(ds); };
    IBDataSet2->afterPost = [this](db::DataSet& ds) { IBDataSet2AfterPost(ds); };
    // Deletion shares the handler of a save: the commit makes it permanent, and the row that is
    // current afterwards is the one found again after the reopening.
    IBDataSet2->afterDelete = [this](db::DataSet& ds) { IBDataSet2AfterPost(ds); };
    DataSource2 = new db::DataSource(IBDataSet2, this);
    // The panel depends on the row, on whether there are rows and on the type being edited, so
    // each of the three signals runs the same check.
    connect(DataSource2, &db::DataSource::recordChanged, this, [this] { DataSource2DataChange(); });
    connect(DataSource2, &db::DataSource::layoutChanged, this, [this] { DataSource2DataChange(); });
    connect(DataSource2, &db::DataSource::dataChanged, this, [this] { DataSource2DataChange(); });

    IBDataSet3 = new db::DataSet(banco, transacao, this);
    IBDataSet3->setObjectName(QStringLiteral("IBDataSet3"));
    IBDataSet3->sql().setLines({QStringLiteral("SELECT ID_PRONT_RESP, ID_PRONT_PERG, PRONT_RESPOSTA"),
                                QStringLiteral("FROM PRONTUARIO_RESPOSTA"),
                                QStringLiteral("WHERE ID_PRONT_PERG = :ID_PRONT_PERG"),
                                QStringLiteral("ORDER BY ID_PRONT_RESP")});
    IBDataSet3->addField(QStringLiteral("ID_PRONT_RESP"), FieldType::Integer).displayLabel = QStringLiteral("Id. Resposta");
    IBDataSet3->addField(QStringLiteral("ID_PRONT_PERG"), FieldType::Integer).displayLabel = QStringLiteral("Id. Pergunta");
    IBDataSet3->addField(QStringLiteral("PRONT_RESPOSTA"), FieldType::String, 2000).displayLabel =
        QStringLiteral("Resposta");
    IBDataSet3->setUpdateTable(QStringLiteral("PRONTUARIO_RESPOSTA"), QStringLiteral("ID_PRONT_RESP"));
    IBDataSet3->setGeneratorField(QStringLiteral("ID_PRONT_RESP"), QStringLiteral("GEN_PRONTUARIO_RESPOSTA_ID"));
    IBDataSet3->setMasterSource(DataSource2);
    IBDataSet3->afterInsert = [this](db::DataSet& ds) { IBDataSet3AfterInsert(ds); };
    IBDataSet3->afterPost = [this](db::DataSet& ds) { IBDataSet3AfterPost(ds); };
    DataSource4 = new db::DataSource(IBDataSet3, this);

    ItensGrupo = new db::DataSet(banco, transacao, this);
    ItensGrupo->setObjectName(QStringLiteral("ItensGrupo"));
    // NULLS FIRST brings the group without a parent to the top, which Button1Click needs in order
    // to create the parent node before its children.
    ItensGrupo->sql().setLines({QStringLiteral("SELECT * FROM VW_PRONTUARIO_GRUPO"),
                                QStringLiteral("WHERE ID_GRUPO = :ID_GRUPO OR ID_GRUPO_PAI = :ID_GRUPO"),
                                QStringLiteral("ORDER BY ID_GRUPO_PAI NULLS FIRST, PAI, ORDEM")});
}

// Opened from master to detail, so each detail finds its master's current row. Datasets already
// open are skipped, which keeps their position and any edit in progress when the form is activated
// again.
void TProntuarioPadrao::FormActivate()
{
    for (db::DataSet* ds : {GruposPrincipais, IBDataSet1, IBDataSet2, IBDataSet3})
        if (!ds->active())
            ds->open();
}

// The commit covers everything pending in the editor's transaction, not just the rows of ds.
// Reopening reads the rows again in the order of the query, so a row whose order number changed
// moves to its new place and has to be located by key. With a null valor the cursor stays where
// open leaves it.
void TProntuarioPadrao::reabreNaLinha(db::DataSet& ds, const QString& chave, const QVariant& valor)
{
    WS_UNIDADE::transacaoEditor().commitWork();
    ds.close();
    ds.open();
    if (!valor.isNull())
        ds.locate(chave, valor);
}

void TProntuarioPadrao::recarregaModelos()
{
    // The key is taken before the close, while there is still a current row; an empty or closed
    // list gives null and the search is skipped.
    const QVariant modelo =
        GruposPrincipais->active() && !GruposPrincipais->isEmpty() ? GruposPrincipais->field(QStringLiteral("ID_GRUPO")).value()
                                                                   : QVariant();
    GruposPrincipais->close();
    GruposPrincipais->open();
    if (!modelo.isNull())
        GruposPrincipais->locate(QStringLiteral("ID_GRUPO"), modelo);
}

void TProntuarioPadrao::Panel2DblClick()
{
    recarregaModelos();
}

// The parent is left null on purpose of the rules below: a row saved without ID_PRONT_GRUPO_PAI
// counts as a model, and a section needs its parent typed in.
void TProntuarioPadrao::IBDataSet1AfterInsert(db::DataSet& ds)
{
    ds.field(QStringLiteral("GRUPO_ATIVO")).setValue(QStringLiteral("S"));
}

void TProntuarioPadrao::IBDataSet1TIPOValidate(db::Field& f)
{
    // An empty type is accepted; otherwise only E, N and P pass.
    const QString tipo = f.value().toString().trimmed();
    if (!tipo.isEmpty() && tipo != QLatin1String("E") && tipo != QLatin1String("N") && tipo != QLatin1String("P"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Só é Permitido E-Prescrição Enfermagem, P-Prescricao, N-Normal"));
}

void TProntuarioPadrao::IBDataSet1BeforePost(db::DataSet& ds)
{
    // Only a root group gives its name to a table, so sections may repeat a description.
    if (!ds.field(QStringLiteral("ID_PRONT_GRUPO_PAI")).isNull())
        return;
    const QString descricao = ds.field(QStringLiteral("GRUPO_DESCRICAO")).asString();
    // The row's own key goes along so that a model saved again is not taken for its own duplicate.
    // An empty result means the table name is free.
    if (!OutroModeloComTabela(*Dados->conexoes().Fatura, &WS_UNIDADE::transacaoEditor(),
                              ds.field(QStringLiteral("ID_PRONT_GRUPO")).value(), descricao)
             .isEmpty())
        ui::Dialogs::refuse(ui::Warning, MensagemModeloRepetido(descricao));
}

void TProntuarioPadrao::IBDataSet1AfterPost(db::DataSet& ds)
{
    using namespace WS_UNIDADE;
    // Key, parent and description are copied now, because the reopening below discards the current
    // row.
    const QVariant chave = ds.field(QStringLiteral("ID_PRONT_GRUPO")).value();
    const QVariant pai = ds.field(QStringLiteral("ID_PRONT_GRUPO_PAI")).value();
    const QString descricao = ds.field(QStringLiteral("GRUPO_DESCRICAO")).asString();
    // The definition is committed before the schema work: a statement that fails there
    // undoes its own work only.
    db::Transaction& transacao = transacaoEditor();
    transacao.commitWork();
    CriaTabelaModelo(*Dados->conexoes().Fatura, transacao, pai, descricao);
    reabreNaLinha(ds, QStringLiteral("ID_PRONT_GRUPO"), chave);
    recarregaModelos();
    // Reloading the master list makes this detail follow it again, which can lose the row
    // reabreNaLinha had just found, so the saved group is located a second time.
    if (IBDataSet1->active() && !chave.isNull())
        IBDataSet1->locate(QStringLiteral("ID_PRONT_GRUPO"), chave);
}

void TProntuarioPadrao::IBDataSet2AfterInsert(db::DataSet& ds)
{
    ds.field(QStringLiteral("PRONT_PERG_ATIVO")).setValue(QStringLiteral("S"));
    // Ties the question to the group the cursor stands on; without this value the query's filter
    // on PRONT_PERG_GRUPO would not return the row after the reopening.
    if (IBDataSet1->active() && !IBDataSet1->isEmpty())
        ds.field(QStringLiteral("PRONT_PERG_GRUPO")).setValue(IBDataSet1->field(QStringLiteral("ID_PRONT_GRUPO")).value());
    ds.field(QStringLiteral("PRONT_PERG_TIPO")).setValue(QStringLiteral("T"));
    // Sorts a new question behind those with lower numbers until it gets its own. Two left at 999
    // are ordered by key, so 40 comes before 41.
    ds.field(QStringLiteral("PRONT_PERG_ORDEM")).setValue(999);
}

// "String" gives "S" and "A - Data/Hora" gives "A". Blank text gives null, which the type's
// validation lets through.
void TProntuarioPadrao::IBDataSet2PRONT_PERG_TIPOSetText(db::Field& f, const QString& texto)
{
    const QString letra = texto.trimmed().left(1).toUpper();
    f.setValue(letra.isEmpty() ? QVariant() : QVariant(letra));
}

void TProntuarioPadrao::IBDataSet2AfterPost(db::DataSet& ds)
{
    // Deleting the last question also ends here with no row left, so the key stays null and
    // nothing is searched.
    const QVariant chave = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("ID_PRONT_PERG")).value();
    reabreNaLinha(ds, QStringLiteral("ID_PRONT_PERG"), chave);
    // Column work needs both a question and the group it belongs to; the commit above has already
    // happened either way.
    if (ds.isEmpty() || !IBDataSet1->active() || IBDataSet1->isEmpty())
        return;
    // A group without a parent is the model itself, and its direct questions get no column.
    const bool grupoEhModelo = IBDataSet1->field(QStringLiteral("ID_PRONT_GRUPO_PAI")).isNull();
    // The table is named after the model, so the description comes from the models list and not
    // from IBDataSet1, which may stand on a section.
    const QString modelo = GruposPrincipais->active() && !GruposPrincipais->isEmpty()
                               ? GruposPrincipais->field(QStringLiteral("GRUPO_DESCRICAO")).asString()
                               : QString();
    // The values are read after the reopening, so they are the ones stored. LARGURA goes as a
    // variant because null means no width: an "S" question with null gets 120 characters.
    AjustaColunaPergunta(*Dados->conexoes().Fatura, WS_UNIDADE::transacaoEditor(),
                         ds.field(QStringLiteral("ID_PRONT_PERG")).asInteger(),
                         ds.field(QStringLiteral("PRONT_PERG_TIPO")).asString().trimmed(),
                         ds.field(QStringLiteral("LARGURA")).value(), grupoEhModelo, modelo);
}

void TProntuarioPadrao::IBDataSet3AfterInsert(db::DataSet& ds)
{
    // Links the option to the current question, the column IBDataSet3 is filtered by.
    if (IBDataSet2->active() && !IBDataSet2->isEmpty())
        ds.field(QStringLiteral("ID_PRONT_PERG")).setValue(IBDataSet2->field(QStringLiteral("ID_PRONT_PERG")).value());
}

void TProntuarioPadrao::IBDataSet3AfterPost(db::DataSet& ds)
{
    // Options have no schema of their own, so a save ends with the commit and the return to the
    // row.
    reabreNaLinha(ds, QStringLiteral("ID_PRONT_RESP"), ds.field(QStringLiteral("ID_PRONT_RESP")).value());
}

void TProntuarioPadrao::DataSource2DataChange()
{
    // Only T and C questions show the default answer. The type is trimmed because a fixed-width
    // column can return it padded with blanks. Since a new question starts as T, the panel appears
    // for it as soon as the default is set.
    const bool mostra = IBDataSet2->active() && !IBDataSet2->isEmpty() &&
                        QStringList{QStringLiteral("T"), QStringLiteral("C")}.contains(
                            IBDataSet2->field(QStringLiteral("PRONT_PERG_TIPO")).asString().trimmed());
    PanelRespostaPadrao->setVisible(mostra);
}
