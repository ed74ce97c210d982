// Page "TUSS" of the maintenance page: the published TUSS update, and the rules of the
// TUSS table the page "TUSS Conversão" lists.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "billing/catalogue/procedures/xServicos.h"
#include "billing/catalogue/procedures/xTussScript.h"
#include "core/xParametros.h"
#include "core/xRotinasExternas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/Windows1252.h"

namespace {

// Creation and the click both go through this, so they agree on what counts as unset: a value of
// blanks alone trims to empty, which disables the button and makes the click return.
QString enderecoTUSS()
{
    QString endereco;
    BuscaParametro(QStringLiteral("EnderecoAtualizacaoTUSS"), endereco);
    return endereco.trimmed();
}

}  // namespace

// Needs TabSheet8, TabSheet9 and PageControl4 to exist already, since it lays out the first two
// and connects to the third. Without Dados the dataset is created with a null database and
// transaction.
void TCad_Servicos::criaAtualizaTUSS()
{
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    TUSS = new db::DataSet(banco, transacao, this);
    TUSS->setObjectName(QStringLiteral("TUSS"));
    TUSS->sql().setLines({QStringLiteral("select * from TUSS order by CODIGOAMB")});
    TUSS->setUpdateTable(QStringLiteral("TUSS"), QStringLiteral("CODIGOAMB;DESCRICAO"));
    xTUSS = new db::DataSource(TUSS, this);
    // The stamp is what the delete rule below reads: a row typed by user 12 carries 12 and may be
    // deleted, while a row with 0 is refused.
    TUSS->afterInsert = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CODUSER")).setValue(Dados->UsuarioLogado());
    };
    TUSS->beforeDelete = [](db::DataSet& ds) {
        // The rows of the published update stay; only a user's own rows may go.
        if (ds.field(QStringLiteral("CODUSER")).asInteger() == 0)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Registro não pode ser excluido."));
    };
    // Each post or delete is committed at once, on the same transaction the import uses, so
    // anything else pending on TransFatura is committed with it.
    auto confirma = [](db::DataSet& ds) { ds.transaction()->commitWork(); };
    TUSS->afterPost = confirma;
    TUSS->afterDelete = confirma;

    auto* l = new QVBoxLayout(TabSheet8);
    Button9 = new QPushButton(QStringLiteral("Importar TUSS"), TabSheet8);
    Button9->setObjectName(QStringLiteral("Button9"));
    Button9->setEnabled(!enderecoTUSS().isEmpty());
    l->addWidget(Button9);
    l->addStretch(1);
    DBGrid5 = new ui::DBGrid(xTUSS, TabSheet9);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    for (const char* c : {"CODIGOAMB", "DESCRICAO", "AMB90", "AMB92", "AMB96", "AMB99", "CBHPM3", "CBHPM4", "CBHPM5",
                          "CONVENIO"})
        DBGrid5->addColumn(QString::fromLatin1(c));
    (new QVBoxLayout(TabSheet9))->addWidget(DBGrid5);

    ui::connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(PageControl4, &QTabWidget::currentChanged, this, ui::guard([this](int) { PageControl4Change(); }));
}

// The table is read on each visit to the list page, so building the form does not query it and a
// return shows the current rows.
void TCad_Servicos::PageControl4Change()
{
    if (PageControl4->currentWidget() != TabSheet9)
        return;
    TUSS->reopen();
}

// Downloads the file, interprets all of it, then executes the commands as one unit. Every exit
// before the commit leaves the table as it was and the button enabled for another try.
void TCad_Servicos::Button9Click()
{
    const QString endereco = enderecoTUSS();
    if (endereco.isEmpty())
        return;
    // The update changes the table: it is taken only from a peer whose certificate holds.
    if (QUrl(endereco).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("O endereço da atualização TUSS deve ser https: ") + endereco);
    // A folder set beforehand is kept; otherwise the default is stored in the member and serves
    // later clicks too.
    if (PastaAtualizacaoTUSS.isEmpty())
        PastaAtualizacaoTUSS = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(PastaAtualizacaoTUSS);
    const QString arquivo = QDir(PastaAtualizacaoTUSS).filePath(QStringLiteral("tuss.txt"));
    QString base = endereco;
    // Strips every trailing slash, so a base ending in "tuss//" gives "tuss/tuss20.txt" rather
    // than a doubled separator.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (!BaixaArquivoURL(base + QStringLiteral("/tuss20.txt"), arquivo)) {
        ui::Dialogs::information(QStringLiteral("Não foi possível conectar ao servidor da TOVANE na Internet.\r"
                                                "Verifique sua conexão com a internet"));
        return;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
    QString texto = util::decodeText(f.readAll());
    // With CRLF reduced to LF, no command carries a stray carriage return into the interpreter.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList linhas = texto.split(QLatin1Char('\n'));

    // Every line is read before any is applied: one that is not a TUSS command refuses all.
    std::vector<std::pair<int, tuss::Comando>> comandos;
    // Blank lines are skipped but still counted: a command, a blank and a command are numbered 1
    // and 3, matching what a text editor shows.
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty())
            continue;
        // The dereference further down relies on refuse not returning when there is no command.
        std::optional<tuss::Comando> c = tuss::Interpreta(linhas[i]);
        if (!c)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Atualização TUSS recusada: a linha %1 não é um comando "
                                                          "permitido na tabela TUSS.\r%2")
                                               .arg(i + 1)
                                               .arg(linhas[i].left(200)));
        // The file line travels with its command because skipped blanks make the position in the
        // list differ from it.
        comandos.emplace_back(i + 1, std::move(*c));
    }
    db::Transaction& tr = *Dados->conexoes().TransFatura;
    db::UnitOfWork unidade(tr);
    for (const auto& [linha, comando] : comandos) {
        try {
            tuss::Executa(comando, *Dados->conexoes().Fatura, tr);
        } catch (const db::EngineError& e) {
            unidade.rollback();
            ui::Dialogs::refuse(ui::Error, QStringLiteral("A atualização TUSS falhou na linha %1 e nada foi "
                                                          "aplicado.\r%2")
                                               .arg(linha)
                                               .arg(e.text()));
        }
    }
    unidade.commit();
    // A list not opened yet is left closed, as its first visit will read the new rows.
    if (TUSS->active())
        TUSS->reopen();
    Button9->setEnabled(false);
    ui::Dialogs::warning(QStringLiteral("Importação realizada com sucesso."));
}
