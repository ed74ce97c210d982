// Creation of the main data module: the ini objects, the datasets with their statements
// and fields, the rules this module owns, then the institution record and its colours.
#include "data/xDados.h"
#include "data/xTitulosColunas.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/util/IniFile.h"
#include "core/xParametros.h"
#include "core/xRotinasExternas.h"

TDados* Dados = nullptr;
util::IniFile* IniConfig = nullptr;
util::IniFile* IniUser = nullptr;
util::IniFile* IniMed = nullptr;
QString IPLocal;
QString VersaoPrograma;

// The old module goes first because the ini objects are process-wide: destroyed later, its
// destructor would delete the ones the new module had just made. If the constructor throws, Dados
// stays null.
void CriaDados(const TDados::Conexoes& conexoes, const QString& pastaPrograma)
{
    DestroiDados();
    Dados = new TDados(conexoes, pastaPrograma);
    // Looks Dados up at each call instead of holding the pointer, so after DestroiDados it answers
    // 0.
    LeitorUsuarioDosParametros() = [] { return Dados ? Dados->UsuarioLogado() : 0; };
    DefinePastaUserIni(pastaPrograma);
}

void DestroiDados()
{
    delete Dados;
    Dados = nullptr;
}

TDados::TDados(const Conexoes& conexoes, const QString& pastaPrograma, QObject* parent)
    : QObject(parent), conexoes_(conexoes), pastaPrograma_(pastaPrograma)
{
    setObjectName(QStringLiteral("Dados"));
    LigaTitulosColunas();
    if (!conexoes_.Fatura)
        throw db::DataError(QStringLiteral("Banco de dados principal não configurado"));
    if (!conexoes_.TransFatura)
        conexoes_.TransFatura = &conexoes_.Fatura->defaultTransaction();
    if (pastaPrograma_.isEmpty())
        pastaPrograma_ = QCoreApplication::applicationDirPath();
    // A constructor that throws does not get its own destructor run, so the ini cleanup of ~TDados
    // is repeated here before the error goes on to the caller.
    try {
        DataModuleCreate();
    } catch (...) {
        // The half-made module must not leave the process-wide ini objects dangling.
        delete IniConfig;
        delete IniUser;
        delete IniMed;
        IniConfig = IniUser = IniMed = nullptr;
        throw;
    }
    // The record folder of the program-wide routines is the one of the attendance on CPS1.
    LeitorAtendimentoAtual() = [this] {
        return CPS1->active() && !CPS1->isEmpty() ? CPS1->field(QStringLiteral("CODIGOCPS")).asString() : QString();
    };
}

TDados::~TDados()
{
    // The reader installed by the constructor captures this module and reads CPS1, so it is
    // dropped before the datasets go.
    LeitorAtendimentoAtual() = nullptr;
    // Datasets go before the connections they use: the contacts connection is a
    // child of the module made after some of them.
    const auto dataSets = findChildren<db::DataSet*>(Qt::FindDirectChildrenOnly);
    for (db::DataSet* ds : dataSets) {
        // An exception leaving a destructor would end the process, so a failing close is swallowed
        // and the remaining datasets are still closed.
        try {
            ds->close();
        } catch (...) {
        }
    }
    qDeleteAll(dataSets);
    ExecSQL.reset();
    AtualizaLeito.reset();
    delete TransLeucotron;
    delete Leucotron;
    delete IniConfig;
    delete IniUser;
    delete IniMed;
    IniConfig = IniUser = IniMed = nullptr;
}

void TDados::DataModuleCreate()
{
    const QDir pasta(pastaPrograma_);
    delete IniConfig;
    delete IniUser;
    delete IniMed;
    IniConfig = new util::IniFile(pasta.filePath(QStringLiteral("config.ini")));
    IniUser = new util::IniFile(pasta.filePath(QStringLiteral("user.ini")));
    IniMed = new util::IniFile(pasta.filePath(QStringLiteral("med.ini")));

    dhe = false;
    BloqueaMatMedAMBEMG = false;
    BloqueaMatMedINT = false;
    PodeIncluirCPS2 = true;
    PodeAlterarCPS2 = true;
    PodeExcluirCPS2 = true;

    // Handlers can only attach to datasets that exist, and Encadeia runs them in the order
    // attached, so the order of these calls matters.
    CriaDataSets();
    LigaCarimbos();
    LigaRegras();

    Empresas->open();
    LeCores();
}

void TDados::CriaDataSets()
{
    CriaDataSetsLogin();
    CriaDataSetsAtendimento();
    CriaDataSetsCadastros();
    CriaDataSetsEstoque();
    DeclaraCamposLogin();
    DeclaraCamposAtendimento();
    DeclaraCamposCadastros();
    DeclaraCamposEstoque();

    ExecSQL = std::make_unique<db::Statement>(*conexoes_.Fatura, conexoes_.TransFatura);
    AtualizaLeito = std::make_unique<db::Statement>(*conexoes_.Fatura, conexoes_.TransFatura);
}

void TDados::criaDataSets(std::span<const DeclaracaoDataSet> tabela, db::Database* banco,
                          db::Transaction* transacao)
{
    for (const DeclaracaoDataSet& d : tabela) {
        db::DataSet* ds = banco ? cria(d.nome, banco, transacao)
                                : cria(d.nome, conexoes_.*d.banco, conexoes_.*d.transacao);
        this->*d.dataSet = ds;
        ds->sql().setLines(d.linhas);
        // A table makes the dataset updatable, and atualizavel records its key; a key alone is
        // only recorded, for ChaveDe to answer.
        if (d.tabela)
            atualizavel(ds, QString::fromLatin1(d.tabela), QString::fromLatin1(d.chave),
                        d.gerador ? QString::fromLatin1(d.gerador) : QString());
        else if (d.chave)
            chaves_.insert(ds, QString::fromLatin1(d.chave));
        if (d.linhaChave >= 0)
            linhaChave(ds, d.linhaChave, QString::fromLatin1(d.condicaoChave));
        // The pointer is read now, so the master's data source must already exist, made by an
        // earlier row or an earlier call; otherwise a null source is set.
        if (d.mestre)
            ds->setMasterSource(this->*d.mestre);
        if (d.fonte) {
            // The default name puts "x" before the dataset's: CPS1 gives xCPS1.
            const QByteArray nomeFonte = d.nomeFonte ? QByteArray(d.nomeFonte) : "x" + QByteArray(d.nome);
            this->*d.fonte = fonte(ds, nomeFonte.constData());
        }
    }
}

db::DataSet* TDados::cria(const char* nome, db::Database* banco, db::Transaction* transacao)
{
    // Without a database the transaction is dropped too. The module is the parent, which is how
    // the destructor finds the dataset among its direct children.
    auto* ds = new db::DataSet(banco, banco ? transacao : nullptr, this);
    ds->setObjectName(QString::fromLatin1(nome));
    return ds;
}

db::DataSet* TDados::criaFatura(const char* nome)
{
    return cria(nome, conexoes_.Fatura, conexoes_.TransFatura);
}

db::DataSource* TDados::fonte(db::DataSet* dataSet, const char* nome)
{
    auto* s = new db::DataSource(dataSet, this);
    s->setObjectName(QString::fromLatin1(nome));
    return s;
}

void TDados::atualizavel(db::DataSet* dataSet, const QString& tabela, const QString& chave, const QString& gerador)
{
    dataSet->setUpdateTable(tabela, chave);
    if (!gerador.isEmpty())
        dataSet->setGeneratorField(chave, gerador);
    chaves_.insert(dataSet, chave);
}

void TDados::linhaChave(db::DataSet* dataSet, int linha, const QString& condicao)
{
    linhasChave_.insert(dataSet, LinhaChave{linha, condicao});
}

QString TDados::ChaveDe(const db::DataSet& dataSet) const
{
    return chaves_.value(&dataSet);
}

void TDados::RegistraChave(db::DataSet& dataSet, const QString& chave)
{
    chaves_.insert(&dataSet, chave);
    // Entries are keyed by address, so one left behind could be picked up by a later dataset
    // allocated at the same place. The signal comes while the object is being destroyed, so the
    // pointer serves only as a hash key.
    connect(&dataSet, &QObject::destroyed, this, [this, ds = &dataSet] {
        chaves_.remove(ds);
        linhasChave_.remove(ds);
    });
}

// Handlers run in the order attached: A, with B and then C added, gives A, B, C. An exception in
// an earlier one stops the later ones. The old handler is moved into the new closure before evento
// is assigned, so the closure does not call itself.
void TDados::Encadeia(db::DataSet::Event& evento, db::DataSet::Event depois)
{
    if (!evento) {
        evento = std::move(depois);
        return;
    }
    evento = [antes = std::move(evento), depois = std::move(depois)](db::DataSet& ds) {
        antes(ds);
        depois(ds);
    };
}
