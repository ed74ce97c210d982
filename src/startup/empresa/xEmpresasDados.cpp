// The company form's datasets: the record list, the street types and the economic
// activities, with the typing rules of the record's fields.
#include <QColor>
#include <QHeaderView>
#include <QLabel>

#include "data/cadastros/xChecaDocumentos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "data/configuracao/xEditorParametros.h"
#include "data/xCoresEmpresa.h"
#include "startup/empresa/xEmpresas.h"
#include "core/xMensagens.h"

namespace {

using db::FieldType;

// One row of the declaration table that declaraCampos turns into addField calls. tamanho keeps its
// default 0 for the types listed without a size, such as SmallInt, DateTime, Blob and Memo.
struct Coluna {
    const char* nome;
    FieldType tipo;
    int tamanho = 0;
};

// The columns the form shows or edits; the others of the row come as they are.
const Coluna kColunas[] = {
    {"CODIGO", FieldType::SmallInt},      {"RAZAOSOCIAL", FieldType::String, 50},
    {"CEP", FieldType::String, 8},        {"UF", FieldType::String, 2},
    {"CIDADE", FieldType::String, 20},    {"BAIRRO", FieldType::String, 20},
    {"ENDERECO", FieldType::String, 60},  {"NUMERO", FieldType::String, 8},
    {"TELEFONE", FieldType::String, 11},  {"FAX", FieldType::String, 11},
    {"IE", FieldType::String, 20},        {"NIRE", FieldType::String, 30},
    {"ORGCOMP", FieldType::String, 30},   {"IM", FieldType::String, 20},
    {"APELIDO", FieldType::String, 20},   {"CNPJ", FieldType::String, 18},
    {"CNES", FieldType::String, 10},      {"CORRELATORIO", FieldType::String, 8},
    {"CORRELATORIO1", FieldType::String, 8}, {"CORTITULO", FieldType::String, 12},
    {"CORDBGRIDTIT", FieldType::String, 12}, {"CORDBGRID", FieldType::String, 12},
    {"CORSELECAO", FieldType::String, 12}, {"CIDADEIBGE", FieldType::String, 7},
    {"LOGRADOURO", FieldType::String, 3}, {"ANS", FieldType::String, 15},
    {"ASSINATURA", FieldType::String, 1}, {"IMPORTAFAR", FieldType::String, 1},
    {"HONOINT", FieldType::String, 1},    {"TIPORELHON", FieldType::String, 1},
    {"INTEGRALAUDO", FieldType::String, 1}, {"PACOTEATIVO", FieldType::String, 1},
    {"VERINTERNADOS", FieldType::String, 1}, {"BUSCAIMAGEM", FieldType::String, 1},
    {"LOGO", FieldType::Blob},            {"MARCAMED", FieldType::String, 1},
    {"MARCAMAT", FieldType::String, 1},   {"HTML1", FieldType::String, 50},
    {"SITEBOLETIM", FieldType::String, 100}, {"EMAIL", FieldType::String, 30},
    {"USERID", FieldType::String, 20},    {"SMTP", FieldType::String, 30},
    {"SENHASMTP", FieldType::String, 20}, {"EMAILAUTORIZA", FieldType::String, 50},
    {"CAMINHODICOM", FieldType::String, 60}, {"MAXTEMPOREL", FieldType::Integer},
    {"NOMEDIRETOR", FieldType::String, 50}, {"CPFDIRETOR", FieldType::String, 11},
    {"RCPDIRETOR", FieldType::String, 10}, {"A_MEDICO", FieldType::Integer},
    {"TIPOEMPRESA", FieldType::String, 1}, {"EXPCPSPARTICULAR", FieldType::String, 1},
    {"EXPCPSGLOSA", FieldType::String, 1}, {"P_DATAMIN", FieldType::DateTime},
    {"P_DATAMAX", FieldType::DateTime},   {"DATASTOKENTRADA", FieldType::DateTime},
    {"DATASTOKSAIDA", FieldType::DateTime}, {"DATASTOKDEVOLUCAO", FieldType::DateTime},
    {"DATAMINFIN", FieldType::DateTime},  {"TRAVACONTABIL", FieldType::DateTime},
    {"TIPORELESTOQUE", FieldType::String, 1}, {"COD_ENT_REF", FieldType::String, 2},
    {"COD_INSCR", FieldType::String, 2},  {"NUM_ORD", FieldType::Integer},
    {"DT_ARQ", FieldType::DateTime},      {"DT_ARQ_CONV", FieldType::DateTime},
    {"ISS", FieldType::Bcd},              {"OPTANTESIMPLESNACIONAL", FieldType::String, 1},
    {"INCENTIVADORCULTURAL", FieldType::String, 1}, {"MENSCART", FieldType::String, 65},
    {"LOCALENTRAGA", FieldType::Memo},    {"EMITENF", FieldType::Memo},
    {"MENSAGEM", FieldType::Memo},        {"OBSERVACAO", FieldType::Memo},
    {"MENSAGEM_MARCA", FieldType::String, 300}, {"TOKEN", FieldType::String, 500},
};

// "Sim" / "Não" boxes keep the first letter.
void simNao(db::Field& f)
{
    // The comparison is exact: "S" shows as "Sim" and "N" as "Não", while any other value, an
    // empty one included, is shown as it is stored.
    f.onGetText = [](db::Field& campo, QString& texto, bool) {
        const QString v = campo.asString();
        texto = v == QLatin1String("S") ? QStringLiteral("Sim") : v == QLatin1String("N") ? QStringLiteral("Não") : v;
    };
    // Typing " sim " is trimmed, cut to "s" and stored as "S". Blank text becomes a null value
    // instead of an empty string.
    f.onSetText = [](db::Field& campo, const QString& texto) {
        const QString t = texto.trimmed().left(1).toUpper();
        campo.setValue(t.isEmpty() ? QVariant() : QVariant(t));
    };
}

// Trims before cutting, so leading blanks don't use up the limit: " sp " with limite 2 gives "SP".
// The limit is captured by value because the handler runs long after this call has returned.
void maiusculas(db::Field& f, int limite)
{
    f.onSetText = [limite](db::Field& campo, const QString& texto) {
        const QString t = texto.trimmed().left(limite).toUpper();
        campo.setValue(t.isEmpty() ? QVariant() : QVariant(t));
    };
}

}  // namespace

// Builds the three datasets and their data sources but opens none of them: FormActivate opens
// Cadastro and TISS11, and PageControl2Change opens Atividades when its tab is shown. Cadastro and
// TISS11 work on the Fatura connection, Atividades on the Financeiro one with that connection's
// transaction.
void TEmpresa::criaDados()
{
    const TDados::Conexoes& c = Dados->conexoes();
    Cadastro = new db::DataSet(c.Fatura, c.TransFatura, this);
    Cadastro->setObjectName(QStringLiteral("Cadastro"));
    Cadastro->sql() = QStringLiteral("SELECT * FROM EMPRESAS ORDER BY CODIGO");
    // Needs Cadastro to exist already, and has to come before any edit, since the handlers below
    // look up CNPJ by name.
    declaraCampos();
    // Addressed by the company's code: two companies may share a name.
    Cadastro->setUpdateTable(QStringLiteral("EMPRESAS"), QStringLiteral("CODIGO"));
    // This form only edits companies that already exist, so an insert or a delete is stopped by
    // throwing before it starts.
    Cadastro->beforeInsert = [](db::DataSet&) { throw db::Abort(); };
    Cadastro->beforeDelete = [](db::DataSet&) { throw db::Abort(); };
    Cadastro->beforeEdit = [this](db::DataSet&) {
        // Every way into the edit (the button, the logo, a colour, the token) needs the right.
        if (!TemDireitoDeAlterar()) {
            ExibeMensagem(QStringLiteral("Usuário não tem acesso para editar."), 2);
            throw db::Abort();
        }
        // The CNPJ is typed once, while none is stored; then it stays as stored.
        db::Field& cnpj = Cadastro->field(QStringLiteral("CNPJ"));
        // An empty or all-blank CNPJ opens the field for typing; any other stored text locks it.
        // The flag also tells beforePost whether the number could have been typed during this
        // edit.
        cnpj.readOnly = !cnpj.asString().trimmed().isEmpty();
    };
    Cadastro->beforePost = [](db::DataSet& ds) {
        // The check runs only when beforeEdit left the field open. A number that was already
        // stored is therefore not checked again each time some other field is saved.
        if (const db::Field& cnpj = ds.field(QStringLiteral("CNPJ")); !cnpj.readOnly)
            ChecaCNPJComAviso(cnpj);
    };
    // Cancelling and posting both lock the field again, which is the state declaraCampos gave it,
    // so an unlocked CNPJ doesn't outlast the edit that opened it.
    Cadastro->afterCancel = [](db::DataSet& ds) { ds.field(QStringLiteral("CNPJ")).readOnly = true; };
    Cadastro->afterPost = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CNPJ")).readOnly = true;
        aposGravarEmpresa(ds);
    };
    xCadastro = new db::DataSource(Cadastro, this);
    // The record changes only after "Alterar".
    xCadastro->autoEdit = false;
    // The buttons follow the dataset's state through this signal, so code that starts, posts or
    // cancels an edit doesn't have to update them itself.
    connect(xCadastro, &db::DataSource::stateChanged, this, [this] { AtualizaBotoes(); });

    TISS11 = new db::DataSet(c.Fatura, c.TransFatura, this);
    TISS11->setObjectName(QStringLiteral("TISS11"));
    TISS11->sql() = QStringLiteral("SELECT CODIGO, DESCRICAO FROM TISS11 ORDER BY DESCRICAO");
    xTISS11 = new db::DataSource(TISS11, this);

    Atividades = new db::DataSet(c.Financeiro, c.TransFinanceiro, this);
    Atividades->setObjectName(QStringLiteral("Atividades"));
    Atividades->sql() = QStringLiteral("SELECT CODIGO, DESCRICAO, TIPO FROM CNES_EMPRESA ORDER BY CODIGO");
    db::Field& codigo = Atividades->addField(QStringLiteral("CODIGO"), FieldType::String, 7);
    codigo.required = true;
    codigo.displayLabel = QStringLiteral("Codigo");
    codigo.editMask = QStringLiteral("00.00-0-00;0;_");
    // Only the digits are stored: "12.34-5-67" becomes "1234567". Text without a digit gives null,
    // which the required flag above then treats as a missing code.
    codigo.onSetText = [](db::Field& campo, const QString& texto) {
        QString digitos;
        for (QChar ch : texto)
            if (ch.isDigit())
                digitos += ch;
        campo.setValue(digitos.isEmpty() ? QVariant() : QVariant(digitos));
    };
    // Punctuates the code for display only, and only when it has exactly 7 characters: "1234567"
    // is split into "12", "34", "5" and "67" and shown as "12.34-5-67". In any other case texto
    // stays as it was passed in.
    codigo.onGetText = [](db::Field& campo, QString& texto, bool exibicao) {
        const QString v = campo.asString();
        if (exibicao && v.size() == 7)
            texto = v.left(2) + QLatin1Char('.') + v.mid(2, 2) + QLatin1Char('-') + v.mid(4, 1) + QLatin1Char('-') +
                    v.mid(5, 2);
    };
    db::Field& descricao = Atividades->addField(QStringLiteral("DESCRICAO"), FieldType::String, 60);
    descricao.required = true;
    descricao.displayLabel = QStringLiteral("Descrição");
    Atividades->addField(QStringLiteral("TIPO"), FieldType::String, 1).displayLabel = QStringLiteral("Tipo");
    Atividades->setUpdateTable(QStringLiteral("CNES_EMPRESA"), QStringLiteral("CODIGO"));
    // Posting and deleting share one handler, which commits and rereads the list; it therefore has
    // to cope with a list that the deletion left empty.
    Atividades->afterPost = [this](db::DataSet& ds) { aposGravarAtividade(ds); };
    Atividades->afterDelete = [this](db::DataSet& ds) { aposGravarAtividade(ds); };
    xAtividades = new db::DataSource(Atividades, this);
}

// Works in two passes: every column of kColunas becomes a field, then the rules are attached by
// name. A name used in the second pass must also be in the table, or there is no declared field to
// carry the rule.
void TEmpresa::declaraCampos()
{
    for (const Coluna& col : kColunas)
        Cadastro->addField(QString::fromLatin1(col.nome), col.tipo, col.tamanho);
    auto f = [this](const char* nome) -> db::Field& { return Cadastro->field(QString::fromLatin1(nome)); };
    // Marks the same column that setUpdateTable is given as the key of EMPRESAS.
    f("CODIGO").providerInKey = true;
    // The grid colours keep their stored names ("clBlack"); the form shows and takes
    // their Portuguese names.
    for (const char* cor : {"CORTITULO", "CORDBGRIDTIT", "CORDBGRID", "CORSELECAO"}) {
        f(cor).onGetText = [](db::Field& campo, QString& texto, bool) { texto = LegendaDaCorGrade(campo.asString()); };
        // Reverses the handler above: the caption typed or picked is turned back into the stored
        // text before it reaches the field. The two must stay a matching pair, or a colour would
        // change by merely being shown and saved.
        f(cor).onSetText = [](db::Field& campo, const QString& texto) { campo.setValue(TextoDaLegendaCor(texto)); };
    }
    f("RAZAOSOCIAL").required = true;
    // Unlike CNPJ, this field isn't unlocked by beforeEdit, so it stays read-only during an edit
    // too.
    f("RAZAOSOCIAL").readOnly = true;
    // Locked from the start; beforeEdit decides again at each edit whether it opens.
    f("CNPJ").readOnly = true;
    f("CEP").editMask = QStringLiteral("99.999-999;0;_");
    f("TELEFONE").editMask = QStringLiteral("(99) 99999-9999;0;_");
    f("FAX").editMask = QStringLiteral("(99) 99999-9999;0;_");
    f("CNPJ").editMask = QStringLiteral("99.999.999/9999-99;0;_");
    f("ISS").displayFormat = QStringLiteral("0.00");
    maiusculas(f("UF"), 2);
    maiusculas(f("OPTANTESIMPLESNACIONAL"), 1);
    maiusculas(f("INCENTIVADORCULTURAL"), 1);
    simNao(f("ASSINATURA"));
    simNao(f("MARCAMAT"));
    simNao(f("MARCAMED"));
    // These are the DateTime columns of kColunas; the format shows the date and leaves any time
    // part out of sight.
    for (const char* data : {"P_DATAMIN", "P_DATAMAX", "DATASTOKENTRADA", "DATASTOKSAIDA", "DATASTOKDEVOLUCAO",
                             "DATAMINFIN", "TRAVACONTABIL", "DT_ARQ", "DT_ARQ_CONV"})
        f(data).displayFormat = QStringLiteral("dd/mm/yyyy");
}

// Gives the parameter panel and the header of the activities grid the colours held by Dados.
// Without Dados both keep their default look.
void TEmpresa::coresDosCampos()
{
    if (!Dados)
        return;
    // Qt doesn't fill a child widget's background by default, so without this the palette colour
    // set below might not be seen.
    Parametros->Panel1->setAutoFillBackground(true);
    QPalette p = Parametros->Panel1->palette();
    p.setColor(QPalette::Window, Dados->CorTitulo);
    Parametros->Panel1->setPalette(p);
    // name() yields the "#rrggbb" form, which a style sheet accepts as a colour.
    const QString titulo =
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(Dados->CorDBGridTit.name());
    DBGridAtividades->horizontalHeader()->setStyleSheet(titulo);
}

// Runs after each successful post of the company. The commit comes before the reopening, so the
// rows read back are the committed ones, including anything the database itself changed while
// saving.
void TEmpresa::aposGravarEmpresa(db::DataSet& ds)
{
    // Read before close(), because the current row is gone afterwards; locate() needs the code to
    // bring the cursor back to the company just saved.
    const QVariant codigo = ds.field(QStringLiteral("CODIGO")).value();
    ds.transaction()->commitWork();
    ds.close();
    ds.open();
    ds.locate(QStringLiteral("CODIGO"), codigo);
}

// Same commit and reread as for the company, but also called after a deletion. If no row is left,
// codigo stays invalid and the cursor isn't moved after the reopening.
void TEmpresa::aposGravarAtividade(db::DataSet& ds)
{
    const QVariant codigo = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("CODIGO")).value();
    ds.transaction()->commitWork();
    ds.close();
    ds.open();
    if (codigo.isValid() && !codigo.isNull())
        ds.locate(QStringLiteral("CODIGO"), codigo);
}
