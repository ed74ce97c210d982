// Bringing content into the current row: a file, the kinds menu, the clipboard, the
// camera, a scanner's folder and an invoice by its number.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QFile>
#include <QPushButton>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/xRotinasDocumentos.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "data/xFigura.h"
#include "data/xFotografia.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"
#include "support/images/xBancoImagens.h"
#include "support/images/xEscolheArquivoDocumento.h"

namespace {
namespace WS_UNIDADE {

// These texts end up in NOME, so a new one must keep the rules of ImagNOMEValidate (no point,
// slash or double space) and fit the column's 50 characters. The same holds for itensDono.
const QStringList& itensPaciente()
{
    static const QStringList itens = {
        QStringLiteral("IDENTIDADE + CONVENIO (FRENTE)"), QStringLiteral("IDENTIDADE + CONVENIO (VERSO)"),
        QStringLiteral("IDENTIDADE FRENTE"), QStringLiteral("IDENTIDADE VERSO")};
    return itens;
}

const QStringList& itensDono()
{
    static const QStringList itens = {
        QStringLiteral("CONTA MEDICA"), QStringLiteral("SOLICITACAO MEDICA"), QStringLiteral("AUTORIZACAO"),
        QStringLiteral("GUIA DO CONVENIO"), QStringLiteral("NOTA FISCAL"), QStringLiteral("FOLHA DE SALA"),
        QStringLiteral("LAUDOS"), QStringLiteral("CONTROLE DE FISIOTERAPIA"), QStringLiteral("GUIA TISS"),
        QStringLiteral("COMPROVANTE PAGAMENTO"), QStringLiteral("ELEGIBILIDADE"), QStringLiteral("RELATORIO")};
    return itens;
}

// Encodes at quality 90, which loses some detail, and throws when the writer fails, so an empty or
// partial picture is never returned.
QByteArray emJPEG(const QImage& figura)
{
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    if (!figura.save(&saida, "JPEG", 90))
        throw db::DataError(QStringLiteral("Não foi possível converter a imagem para JPEG"));
    return jpeg;
}

// Compares letter case exactly and relies on TipoArquivo giving capitals: "foto.jpg" arrives as
// JPG. TIF is not listed, so a TIF chosen as a file is stored without going through CarregaFoto.
bool tipoFiguraArquivo(const QString& tipo)
{
    return tipo == QLatin1String("JPG") || tipo == QLatin1String("BMP") || tipo == QLatin1String("JPEG") ||
           tipo == QLatin1String("image/jpeg");
}

// The files of one pattern in the folder, by name, whatever the letter case. A link is
// skipped: it would bring in (and then lose) a file of another folder.
QStringList arquivosDe(const QString& pasta, const QString& padrao)
{
    const QDir dir(pasta);
    QStringList r;
    for (const QString& nome : dir.entryList({padrao}, QDir::Files | QDir::NoSymLinks, QDir::Name))
        r << dir.filePath(nome);
    return r;
}

// The content of an invoice file: a plain file (never read through a link, which
// anyone able to write to the folder could plant) that begins as a PDF does. Otherwise
// the error is shown and nothing comes back.
std::optional<QByteArray> leNotaFiscal(const QString& arquivo)
{
    // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a link, and
    // O_NONBLOCK keeps it from waiting on a named pipe, which the regular file test below then
    // refuses.
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is read at once, since building the message could change it.
        const bool link = errno == ELOOP;
        ui::Dialogs::error(link ? QStringLiteral("O arquivo %1 é um atalho e não foi importado").arg(arquivo)
                                : QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo));
        return std::nullopt;
    }
    QFile f;
    struct stat info {};
    // Tests the open descriptor and not the path, so the file checked is the file read.
    // AutoCloseHandle gives the descriptor to f once it opens; before that it has to be closed by
    // hand.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ui::Dialogs::error(QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo));
        return std::nullopt;
    }
    QByteArray conteudo = f.readAll();
    // The name alone proves nothing: the content must have this mark at its very first byte.
    if (!conteudo.startsWith("%PDF-")) {
        ui::Dialogs::error(QStringLiteral("O arquivo %1 não é um PDF").arg(arquivo));
        return std::nullopt;
    }
    return conteudo;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the menu and sorts its items into two lists, which decide the handler: ItensPaciente only
// name the row, ItensDono also ask for a file. FOTO1Item joins the first list, so a photo is filed
// under the patient as well.
void TBancoImagens::MontaMenuTipos()
{
    PopupTipos = new QMenu(this);
    PopupTipos->setObjectName(QStringLiteral("PopupTipos"));
    QAction* titulo = PopupTipos->addAction(QStringLiteral("TREVANO"));
    titulo->setEnabled(false);
    PopupTipos->addSeparator();
    for (const QString& item : WS_UNIDADE::itensPaciente())
        ItensPaciente << PopupTipos->addAction(item);
    FOTO1Item = PopupTipos->addAction(QStringLiteral("&FOTO"));
    FOTO1Item->setObjectName(QStringLiteral("FOTO1"));
    ItensPaciente << FOTO1Item;
    for (const QString& item : WS_UNIDADE::itensDono())
        ItensDono << PopupTipos->addAction(item);
    for (QAction* a : ItensPaciente)
        ui::connect(a, &QAction::triggered, this, [this, a] { TipoPacienteClick(*a); });
    for (QAction* a : ItensDono)
        ui::connect(a, &QAction::triggered, this, [this, a] { TipoDonoClick(*a); });
}

// Takes what follows the last point: "nota.pdf" gives "PDF", "a.tar.gz" gives "GZ", and a name
// without a point gives an empty kind.
QString TBancoImagens::TipoArquivo(const QString& arquivo)
{
    return QFileInfo(arquivo).suffix().toUpper();
}

// ---------------------------------------------------------------- kinds menu

void TBancoImagens::FOTO1()
{
    TipoPacienteClick(*FOTO1Item);
}

// Names a row for an identity document, beginning one when the dataset is browsing and otherwise
// using the row under way. Nothing is posted: the row stays open for its picture.
void TBancoImagens::TipoPacienteClick(QAction& item)
{
    if (!Imag->active())
        Imag->open();
    if (navegando())
        Imag->append();
    if (!editando())
        return;
    // Identity documents always belong to the patient of the current attendance.
    const QString paciente = Dados && Dados->CPS1 && Dados->CPS1->active() && !Dados->CPS1->isEmpty()
                                 ? Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString()
                                 : QString();
    // Replaces the tag ImagAfterInsert took from the query's parameter: with CODIGOPAC 123 the row
    // is filed under "paciente123".
    Imag->field(QStringLiteral("TIPO")).setValue(QStringLiteral("paciente") + paciente);
    Imag->field(QStringLiteral("NOME")).setValue(TiraAtalho(item.text()));
}

void TBancoImagens::TipoDonoClick(QAction& item)
{
    if (!Imag->active())
        Imag->open();
    // Remembers whether this click began the row. After the append ArquivoClick no longer sees a
    // browsing dataset, so on failure it just puts field values back; cancelling the new row is
    // left to the handler below. A row the user had already begun is not cancelled.
    const bool incluido = navegando();
    if (incluido)
        Imag->append();
    if (!editando())
        return;
    Imag->field(QStringLiteral("NOME")).setValue(TiraAtalho(item.text()));
    try {
        // Closing the file dialog without a choice is no error: the row stays open with its new
        // name.
        ArquivoClick();
    } catch (...) {
        // The row this item began is no document without its file.
        if (incluido && Imag->state() == db::State::Insert)
            Imag->cancel();
        throw;
    }
}

// ---------------------------------------------------------------- a file

void TBancoImagens::ArquivoClick()
{
    const QStringList filtros = {QStringLiteral("All (*.jpg *.jpeg *.bmp *.pdf)"),
                                 QStringLiteral("JPEG Image File (*.jpg)"),
                                 QStringLiteral("JPEG Image File (*.jpeg)"), QStringLiteral("Bitmaps (*.bmp)"),
                                 QStringLiteral("Arquivo Word (*.doc*)"), QStringLiteral("Arquivo Excel (*.xls*)"),
                                 QStringLiteral("Arquivo Zip (*.zip)"), QStringLiteral("Arquivo PDF (*.pdf)"),
                                 QStringLiteral("Arquivo TIFF (*.tiff)"), QStringLiteral("Todos Arquivos (*)")};
    const QString arquivo = EscolheArquivoDocumento(*Imag, Od(), filtros);
    if (arquivo.isEmpty())
        return;

    // A failed import puts the row back as it was: a row it put into edit is
    // cancelled, a row the user was filling gets back what the import replaced.
    const bool comecouEdicao = navegando();
    // The values are saved after the edit begins and before CarregaArquivo changes them.
    if (comecouEdicao)
        Imag->edit();
    // These are the fields CarregaArquivo writes, directly or through GuardaNumero and
    // CarregaFoto. A further field set there must be added here, or a failed import would leave it
    // changed.
    const QStringList campos = {QStringLiteral("EXTENSAO"), QStringLiteral("CODIGO"), QStringLiteral("IMAGEM")};
    QVariantList antes;
    for (const QString& campo : campos)
        antes << Imag->field(campo).value();
    try {
        CarregaArquivo(arquivo);
    } catch (...) {
        // Both branches need a row still open. If the failure came after the post, the row is
        // already stored and there is nothing to put back.
        if (comecouEdicao && !navegando()) {
            Imag->cancel();
        } else if (!navegando()) {
            for (qsizetype i = 0; i < campos.size(); ++i)
                Imag->field(campos.at(i)).setValue(antes.at(i));
        }
        throw;
    }
}

// Stores a file's kind, number and bytes in the row, which the caller must already have in insert
// or edit. Pictures and PDFs are saved at once; other kinds, such as a spreadsheet or ZIP, stay
// open until the user saves or cancels.
void TBancoImagens::CarregaArquivo(const QString& arquivo)
{
    const QString tipo = TipoArquivo(arquivo);
    // A suffix of more than ten characters is not stored, and EXTENSAO keeps the value it had.
    if (tipo.trimmed().size() <= 10)
        Imag->field(QStringLiteral("EXTENSAO")).setValue(tipo);
    // A file named by a number (an invoice, an account) keeps that number.
    const QString nome = QFileInfo(arquivo).fileName();
    // Cuts a point and a three-letter suffix: "1234.pdf" gives "1234", which GuardaNumero keeps,
    // while "fatura.pdf" gives "fatura", which it ignores.
    GuardaNumero(nome.left(nome.size() - 4));

    if (WS_UNIDADE::tipoFiguraArquivo(tipo)) {
        // The file's bytes are stored as they are, not encoded again as a pasted picture is.
        // CarregaFoto posts and reopens, so ObtemImagem then reads the stored row.
        CarregaFoto(arquivo);
        ObtemImagem(*Foto);
        return;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DataError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo));
    Imag->field(QStringLiteral("IMAGEM")).setValue(f.readAll());
    if (tipo == QLatin1String("PDF")) {
        ExpandirClick();
        GravarImagemClick();
    }
}

void TBancoImagens::GuardaNumero(const QString& numero)
{
    // A number longer than the column (a dated scan, a long invoice number) files the
    // document without it rather than refusing the document.
    db::Field& codigo = Imag->field(QStringLiteral("CODIGO"));
    // With CODIGO at 4 characters "0042" is stored, zeros included, and "20481" leaves the field
    // alone. A size of 0 or less counts as no limit.
    if (SoNumeros(numero) && (codigo.size <= 0 || numero.size() <= codigo.size))
        codigo.setValue(numero);
}

// ---------------------------------------------------------------- the clipboard

void TBancoImagens::BitBtn1Click()
{
    const QImage figura = QApplication::clipboard()->image();
    // Tested before the edit begins, so a clipboard without a picture leaves the row untouched.
    if (figura.isNull() || !Imag->active())
        return;
    if (navegando())
        Imag->edit();
    Foto->setPicture(figura);
    // The clipboard holds a decoded image and no file, so it has to be encoded before it can go
    // into the blob.
    CarregaConteudo(WS_UNIDADE::emJPEG(figura));
}

// ---------------------------------------------------------------- the camera

void TBancoImagens::BotaoCameraClick()
{
    // Abre is a replaceable function; while none is set the button does nothing.
    if (!Fotografia().Abre)
        return;
    // Read once, before the loop starts closing and reopening the dataset, so each photo is filed
    // under the same tag.
    const QString tipo = tipoAberto();
    bool primeira = true;
    // One pass takes one photo; the beep marks the second and later ones, and ManterAberta, when
    // set, decides whether another follows.
    do {
        if (!primeira)
            QApplication::beep();
        const int numero = Fotografia().Abre(this, tipo, false);
        primeira = false;
        // Back on the photo just taken, whatever its name.
        Imag->close();
        // The photo's row was not inserted through Imag here, so the list is read again to include
        // it. A number of 0 or less means there is no row to look for.
        Imag->open();
        if (numero > 0)
            Imag->locate(QStringLiteral("NUMERO"), numero);
    } while (Fotografia().ManterAberta && Fotografia().ManterAberta());
}

// ---------------------------------------------------------------- a scanner's folder

void TBancoImagens::ImportarImagensClick()
{
    if (!Imag->active())
        Imag->open();
    Imag->last();
    // Page numbers go on from the rows present: with 12 rows the first file becomes page 13, and
    // the count runs on from the TIFs into the JPGs.
    int contador = Imag->recordCount();

    // The folder is asked for only when user.ini has none, and the answer is written back for the
    // next import.
    QString pasta = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("path")) : QString();
    if (pasta.isEmpty()) {
        QFileDialog dialogo(this);
        dialogo.setFileMode(QFileDialog::Directory);
        dialogo.setOption(QFileDialog::ShowDirsOnly);
        if (ui::Modal::exec(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
            ui::Dialogs::information(
                QStringLiteral("Não foi encontrado no arquivo user.ini, chave [main], parametro path\r"
                               "como o caminho para busca das imagens: Exemplo path=f:\\imagens"));
            return;
        }
        pasta = dialogo.selectedFiles().constFirst();
        if (IniUser)
            IniUser->writeString(QStringLiteral("main"), QStringLiteral("path"), pasta);
    }

    int importados = 0;
    importando = true;
    // Resets the flag when the loop leaves by an exception; otherwise the picture would stay
    // undrawn after a failed import.
    struct Limpa {
        bool& importando;
        ~Limpa() { importando = false; }
    } limpa{importando};
    for (const QString& padrao : {QStringLiteral("*.tif"), QStringLiteral("*.jpg")}) {
        const bool tif = padrao == QLatin1String("*.tif");
        // The file names are listed once before the inner loop, so removing files during it does
        // not disturb the order.
        for (const QString& arquivo : WS_UNIDADE::arquivosDe(pasta, padrao)) {
            // Paints at once, since the event loop gets no turn while the import runs.
            repaint();
            ++contador;
            Imag->append();
            Imag->field(QStringLiteral("NOME")).setValue(QStringLiteral("PAGINA NÚMERO ") + QString::number(contador));
            // JPG pages leave EXTENSAO unset, and TipoFigura counts an empty kind as a picture; a
            // TIF has to be marked.
            if (tif)
                Imag->field(QStringLiteral("EXTENSAO")).setValue(QStringLiteral("TIF"));
            // Must come before the removal: CarregaFoto posts the row and ImagAfterPost commits
            // it, so the file is deleted only once its content is permanent.
            CarregaFoto(arquivo);
            ++importados;
            // A file that stays behind would be imported again next time, so the run stops here.
            // The pages stored so far remain.
            if (!QFile::remove(arquivo))
                throw db::DataError(QStringLiteral("Não foi possível apagar o arquivo %1 depois de guardá-lo").arg(arquivo));
        }
    }
    // Needed although limpa does the same, because limpa acts only at the end of the method and
    // the redraw below must find the flag already off.
    importando = false;
    if (importados == 0) {
        ui::Dialogs::error(QStringLiteral("Unidade ") + pasta + QStringLiteral(" esta Vazio"));
        return;
    }
    Imag->first();
    Imag->last();
    xImagensDataChange(nullptr);
    ui::Dialogs::information(QStringLiteral("Imagens Importadas com Sucesso"));
}

// ---------------------------------------------------------------- an invoice

void TBancoImagens::NotaFiscalClick()
{
    if (!Imag->active())
        return;
    // The invoices come from the folder the invoicing program fills: there is no other
    // place to look for them.
    const QString pasta =
        IniConfig ? IniConfig->readString(QStringLiteral("imagens"), QStringLiteral("pastanotas")).trimmed() : QString();
    if (pasta.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("A pasta das notas fiscais não está configurada.\r"
                                          "Informe-a na chave pastanotas da seção [imagens] do arquivo config.ini"));
        return;
    }
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("NF"), QStringLiteral("Número"));
    if (!resposta)
        return;
    // Outer spaces are dropped first: " 1234 " passes the digit test and reads 1234.pdf.
    const QString numero = resposta->trimmed();
    // The number names the file to read: nothing but digits may reach the path.
    if (!SoNumeros(numero)) {
        ui::Dialogs::error(QStringLiteral("Número da nota fiscal inválido"));
        return;
    }
    const std::optional<QByteArray> conteudo =
        WS_UNIDADE::leNotaFiscal(QDir(pasta).filePath(numero + QStringLiteral(".pdf")));
    if (!conteudo)
        return;
    IncluirClick();
    try {
        Imag->field(QStringLiteral("NOME")).setValue(QStringLiteral("NOTA FISCAL"));
        Imag->field(QStringLiteral("EXTENSAO")).setValue(QStringLiteral("PDF"));
        // The file is found by the full number, but CODIGO takes it only if it fits: 12345 reads
        // 12345.pdf and leaves CODIGO unset.
        GuardaNumero(numero);
        Imag->field(QStringLiteral("IMAGEM")).setValue(*conteudo);
        GravarImagemClick();
    } catch (...) {
        // Cancels only a row still open; after a successful post the dataset is browsing and the
        // invoice stays.
        if (!navegando())
            Imag->cancel();
        throw;
    }
}
