// Taking the current row's content out: clear it, write it to files, open it with the
// desktop's program, queue it for e-mail; and the grid's double click that prints it.
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "core/xRotinasExternas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"
#include "support/images/xBancoImagens.h"
#include "support/images/xContaEmailUsuario.h"

namespace {
namespace WS_UNIDADE {

// Moves the content of Imag's rows out to files, to the desktop and to the mail queue. LigaSaidas
// ties the menu actions to the click methods, which check that there is a row before they work.
// File names are built from NOME and EXTENSAO by way of sufixo, junta and nomeSimples. A file
// chosen in the save dialog is written by grava, which replaces what is there; the bulk export and
// the mail attachment go through gravaNova, which creates new files only.
void grava(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    // A short write, as on a full disk, counts as a failure just like a file that does not open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw db::DataError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
}

// The description is typed by users and the kind comes from an imported file's name: as
// a file name they must not climb out of the folder, name another folder or hide the file.
QString nomeSimples(const QString& nome)
{
    QString r = nome;
    // Separators go first and leading dots after them: "../a" becomes ".._a" and then "___a". Dots
    // further in stay, so the suffix survives.
    for (QChar& c : r)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    for (QChar& c : r) {
        if (c != QLatin1Char('.'))
            break;
        c = QLatin1Char('_');
    }
    return r;
}

// The file's suffix: only a kind that may be opened as a document or a picture names
// one, so that no stored kind can make the desktop treat the file as a program or a
// launcher. Other kinds are written without a suffix.
QString sufixo(const QString& tipo, const QString& semTipo, bool nulo)
{
    // The two MIME names are turned into suffixes here, since their slash could not stand in a
    // file name.
    if (tipo == QLatin1String("application/pdf"))
        return QStringLiteral("PDF");
    // A missing kind takes the caller's default; a kind that is present but not permitted gives no
    // suffix at all.
    if (nulo || tipo.isEmpty())
        return semTipo;
    if (tipo == QLatin1String("image/jpeg"))
        return QStringLiteral("JPG");
    if (!TipoPermitidoAbrir(tipo))
        return {};
    return tipo.trimmed();
}

QString junta(const QString& base, const QString& tipo)
{
    // The cleaning runs on the joined name, so it covers the suffix as well as the base. An empty
    // kind adds no dot.
    return nomeSimples(tipo.isEmpty() ? base : base + QLatin1Char('.') + tipo);
}

// Writes the content as a new file of the folder under the first of the names that is
// free: an existing file, or a link planted under that name, is never written through.
// Returns the name used.
QString gravaNova(const QDir& pasta, const QStringList& nomes, const QByteArray& conteudo)
{
    const QString raiz = QDir::cleanPath(pasta.absolutePath());
    for (const QString& nome : nomes) {
        const QString arquivo = QDir::cleanPath(pasta.absoluteFilePath(nome));
        // The parent of the cleaned path has to be the folder itself; a name that leads elsewhere
        // is refused before anything is opened.
        if (QFileInfo(arquivo).absolutePath() != raiz)
            throw db::DataError(QStringLiteral("Nome de arquivo inválido: %1").arg(nome));
        QFile f(arquivo);
        // NewOnly makes the check for an existing file and its creation one step, so a file that
        // appears in between is not overwritten.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo info(arquivo);
            // exists() follows links and is false for a link whose target is gone, hence
            // isSymLink() as well. A taken name moves on to the next; any other failure to open,
            // such as a folder without write access, is an error.
            if (info.exists() || info.isSymLink())
                continue;
            throw db::DataError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
        }
        if (f.write(conteudo) != conteudo.size()) {
            // The half-written file is removed, so no truncated document stays behind under a
            // valid name.
            f.close();
            f.remove();
            throw db::DataError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
        }
        return nome;
    }
    // Reached when every name was taken. value(0) gives an empty text for an empty list, where an
    // index would be out of range.
    throw db::DataError(QStringLiteral("Não foi possível gravar o arquivo %1: já existe na pasta %2")
                            .arg(nomes.value(0), pasta.path()));
}

// A folder of the installation from config.ini, with its default under the user's data folder.
QString pastaConfigurada(const QString& secao, const QString& chave, const QString& padrao)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString valor = IniConfig ? IniConfig->readString(secao, chave) : QString();
    // The default applies when there is no configuration object or the entry is empty; a
    // configured folder is used as written.
    return valor.isEmpty() ? QDir(base).filePath(padrao) : valor;
}

QString mensagem(const QString& descricao, const QString& empresa)
{
    // Both texts go into HTML, so characters such as < and & are escaped to appear as typed and
    // not act as markup.
    const QString d = descricao.toHtmlEscaped();
    const QString e = empresa.toHtmlEscaped();
    return QStringLiteral("<html><body><hl><br>Segue(m) em Anexo(s) Documenta&ccedil;&atilde;o Eletr&ocirc;nica. <br><br>") +
           d + QStringLiteral("<br><br>") + QStringLiteral("AVISO DE CONFIDENCIALIDADE<br>") +
           QStringLiteral("<font size=\"1\">Esta mensagem e seus anexos são de uso exclusivo de pessoas e entidades "
                          "autorizadas pela<br>") +
           e + QStringLiteral(" e podem conter informa&ccedil;ões confidenciais e/ou privilegiadas.<br>") +
           QStringLiteral("É proibido revelar, alterar, copiar, divulgar ou se beneficiar, direta ou indiretamente, "
                          "destas <br>") +
           QStringLiteral("informa&ccedil;ões sem a autorização de seus autores. Se você recebeu este e-mail por "
                          "engano, <br>") +
           QStringLiteral("por favor, informe o remetente e apague a mensagem imediatamente. A ") + e +
           QStringLiteral("<br>") +
           QStringLiteral(" se reserva o direito de pleitear ressarcimento pelos prejuízos decorrentes do uso indevido "
                          "das informa&ccedil;ões<br>") +
           QStringLiteral("e de requerer a aplica&ccedil;ão das penalidades cabíveis.</font></body></html>");
}

}  // namespace WS_UNIDADE
}  // namespace

void TBancoImagens::LigaSaidas()
{
    // The actions and DBGrid4 are used directly here, so they have to exist before LigaSaidas is
    // called.
    ui::connect(ImportarImagens, &QAction::triggered, this, [this] { ImportarImagensClick(); });
    ui::connect(ExportarArquivo, &QAction::triggered, this, [this] { ExportarArquivoClick(); });
    ui::connect(ExportarTudo, &QAction::triggered, this, [this] { ExportarTudoClick(); });
    ui::connect(AbrirArquivo, &QAction::triggered, this, [this] { AbrirArquivoClick(); });
    ui::connect(LimparConteudo, &QAction::triggered, this, [this] { LimparConteudoClick(); });
    ui::connect(EnviarEmail, &QAction::triggered, this, [this] { EnviarEmailClick(); });
    DBGrid4->onDblClick = [this](ui::DBGrid&) {
        if (!Imag->active() || Imag->isEmpty() || Imag->field(QStringLiteral("DESCRICAO")).asString().isEmpty())
            return;
        // ImpressoraClick reads this check box, so it is set first; a double click thus prints
        // with the picture fitted.
        Redimensionar->setChecked(true);
        ImpressoraClick();
    };
}

QString TBancoImagens::NomeArquivo(const QString& semTipo) const
{
    // Works on the current row. NOME "Laudo" with kind image/jpeg gives "Laudo.JPG"; semTipo
    // counts only when EXTENSAO is null or empty.
    return WS_UNIDADE::junta(Imag->field(QStringLiteral("NOME")).asString(), SufixoArquivo(semTipo));
}

QString TBancoImagens::NomeSimples(const QString& nome)
{
    return WS_UNIDADE::nomeSimples(nome);
}

QString TBancoImagens::SufixoArquivo(const QString& semTipo) const
{
    const db::Field& tipo = Imag->field(QStringLiteral("EXTENSAO"));
    return WS_UNIDADE::sufixo(tipo.asString(), semTipo, tipo.isNull());
}

void TBancoImagens::LimparConteudoClick()
{
    if (!Imag->active() || Imag->isEmpty())
        return;
    if (navegando())
        Imag->edit();
    Imag->field(QStringLiteral("IMAGEM")).clear();
    // The kind goes together with the content. An empty kind with no bytes makes Mostra clear the
    // figure.
    Imag->field(QStringLiteral("EXTENSAO")).setValue(QString());
    Imag->post();
}

void TBancoImagens::ExportarArquivoClick()
{
    if (!Imag->active() || Imag->isEmpty() || Imag->field(QStringLiteral("IMAGEM")).asBytes().isEmpty())
        return;
    QFileDialog dialogo(this);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.selectFile(NomeArquivo(QStringLiteral("Jpg")));
    if (ui::Modal::exec(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    WS_UNIDADE::grava(dialogo.selectedFiles().constFirst(),
                                       Imag->field(QStringLiteral("IMAGEM")).asBytes());
}

void TBancoImagens::ExportarTudoClick()
{
    if (!Imag->active())
        return;
    const QString pasta = WS_UNIDADE::pastaConfigurada(QStringLiteral("imagens"),
                                                                       QStringLiteral("pastaexportacao"),
                                                                       QStringLiteral("exportacao"));
    if (!QDir().mkpath(pasta))
        throw db::DataError(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    const QDir dir(pasta);
    QStringList escritos;
    Imag->disableControls();
    // The walk below leaves the set at its end, so the user's row is marked here and restored
    // afterwards if the mark still holds.
    const db::Bookmark marca = Imag->bookmark();
    try {
        for (Imag->first(); !Imag->eof(); Imag->next()) {
            const QByteArray conteudo = Imag->field(QStringLiteral("IMAGEM")).asBytes();
            if (conteudo.isEmpty())
                continue;
            namespace d = WS_UNIDADE;
            // Two documents of the same name are two files: the second takes its key (and
            // a count when an earlier export left that name too).
            const QString base = Imag->field(QStringLiteral("NOME")).asString();
            const QString tipo = SufixoArquivo(QStringLiteral("jpg"));
            const QString chave = base + QLatin1Char('_') + Imag->field(QStringLiteral("NUMERO")).asString();
            // Names in order of preference. For NOME "Exame", NUMERO 7 and kind JPG: Exame.JPG,
            // Exame_7.JPG, then Exame_7_2.JPG up to Exame_7_99.JPG.
            QStringList nomes{d::junta(base, tipo), d::junta(chave, tipo)};
            for (int i = 2; i <= 99; ++i)
                nomes << d::junta(chave + QLatin1Char('_') + QString::number(i), tipo);
            // Names already used in this run are dropped without regard to case, so "exame.JPG"
            // and "Exame.JPG" do not end up as a pair that some file systems take for one file.
            nomes.erase(std::remove_if(nomes.begin(), nomes.end(),
                                       [&](const QString& n) { return escritos.contains(n, Qt::CaseInsensitive); }),
                        nomes.end());
            // The name returned may not be the first choice, so the one really used is recorded
            // for the rows that follow.
            escritos << d::gravaNova(dir, nomes, conteudo);
        }
        if (Imag->bookmarkValid(marca))
            Imag->gotoBookmark(marca);
    } catch (...) {
        // The controls come back on before the error goes on to the caller. Files written up to
        // then stay in the folder.
        Imag->enableControls();
        throw;
    }
    Imag->enableControls();
}

void TBancoImagens::AbrirArquivoClick()
{
    if (!Imag->active() || Imag->isEmpty())
        return;
    const QByteArray conteudo = Imag->field(QStringLiteral("IMAGEM")).asBytes();
    if (conteudo.isEmpty())
        return;
    AbreDocumentoGuardado(conteudo, Imag->field(QStringLiteral("EXTENSAO")).asString());
}

void TBancoImagens::EnviarEmailClick()
{
    namespace d = WS_UNIDADE;
    // Dados is needed further down for the mail queue, so without it nothing is asked or written.
    if (!Imag->active() || Imag->isEmpty() || !Dados)
        return;
    const QVariantMap conta = ContaEmailUsuario();
    // A column missing from the account gives an invalid QVariant and not an error.
    const auto coluna = [&conta](const char* nome) { return conta.value(QString::fromLatin1(nome)); };

    const QString destino =
        ui::Dialogs::inputBox(QStringLiteral("email do destinatario"), QStringLiteral("email..."));
    // This copy serves only to find out whether the answer is blank; the queue gets the address as
    // it was typed.
    QString semFim = destino;
    while (!semFim.isEmpty() && semFim.back().isSpace())
        semFim.chop(1);
    if (semFim.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Cliente não possui email cadastrado."));
        return;
    }

    // The attachment in a folder of its own under the folder the mail service reads.
    const QString base = d::pastaConfigurada(QStringLiteral("email"), QStringLiteral("pastaanexos"),
                                             QStringLiteral("anexos"));
    // The key and the time to the millisecond name the folder, so sending the same document again
    // gets a folder of its own.
    const QString pasta = QDir(base).filePath(QStringLiteral("documento_%1_%2")
                                                  .arg(Imag->field(QStringLiteral("NUMERO")).asString(),
                                                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"))));
    if (!QDir().mkpath(pasta))
        throw db::DataError(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    // Written before the queue is touched: if the file cannot be created, the exception leaves no
    // message pointing to a missing attachment. One name is enough in a folder just made.
    const QString anexo = QDir(pasta).filePath(
        d::gravaNova(QDir(pasta), {NomeArquivo(QStringLiteral("jpg"))}, Imag->field(QStringLiteral("IMAGEM")).asBytes()));

    // Without an open company row the name stays empty, and the subject is then just " -
    // DOCUMENTOS".
    const QString empresa = Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty()
                                ? Dados->Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString()
                                : QString();
    db::DataSet& email = *Dados->ServidorEmail;
    if (!email.active())
        email.open();
    email.append();
    email.field(QStringLiteral("SMTP")).setValue(coluna("SMTP"));
    email.field(QStringLiteral("PORTA")).setValue(coluna("PORTAEMAIL"));
    email.field(QStringLiteral("EMAILENVIO")).setValue(coluna("EMAIL"));
    // The sending service has its own credentials: no password is copied into the queue.
    email.field(QStringLiteral("SENHA")).setValue(QString());
    email.field(QStringLiteral("NOMEENVIO")).setValue(coluna("A_NOME"));
    email.field(QStringLiteral("USUARIO")).setValue(coluna("SMTPUSERID"));
    email.field(QStringLiteral("AUTENTICACAO")).setValue(coluna("EMAILAUTENTIC"));
    email.field(QStringLiteral("SSL")).setValue(coluna("EMAILSSL"));
    email.field(QStringLiteral("ASSUNTO")).setValue(empresa + QStringLiteral(" - DOCUMENTOS"));
    email.field(QStringLiteral("EMAILDESTINO")).setValue(destino);
    email.field(QStringLiteral("MENSAGEM")).setValue(d::mensagem(Imag->field(QStringLiteral("DESCRICAO")).asString(), empresa));
    // The queue holds the path and not the bytes, so the file has to stay in place until the
    // message is sent.
    email.field(QStringLiteral("ANEXO")).setValue(anexo);
    email.post();
    // The queue is closed here even if it was open on entry; code that uses it afterwards has to
    // open it again.
    email.close();
    // At this point the message is queued; the sending itself is not done in this method.
    ui::Dialogs::message(ui::Information, QStringLiteral("Concluído envio de Documento!"), {ui::Button::Ok},
                         ui::Button::None, QStringLiteral("Envio de E-Mail"));
}
