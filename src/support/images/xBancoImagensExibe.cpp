// Showing a row of the image bank: pictures in memory (TIFF through Qt's image plugin,
// a bitmap converted once to JPEG), the kind icons of other documents, PDFs in the
// viewer read straight from the blob, and the patient's newest photo.
#include <QBuffer>
#include <QImage>
#include <QPdfDocument>
#include <QScrollArea>

#include "data/xDados.h"
#include "data/xFigura.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/ExceptionGuard.h"
#include "support/images/xBancoImagens.h"

namespace {
namespace WS_UNIDADE {

// Keeps the image panel in step with the current row of Imag. A data change enters at
// xImagensDataChange, which runs AtualizaTela; that either loads the PDF viewer through MostraPDF
// or draws into Foto through ObtemImagem. ObtemImagem and ObtemImagemMini share Mostra, which
// chooses between a decoded picture, a kind icon and an empty figure, and passes a bitmap on to
// ConverteParaJPEG. The two camera methods reopen Imag and share MostraFotoMaisNova. Either of the
// flags semAtualizar_ and mostrando_ stops the refresh.
QString extensao(db::DataSet& ds)
{
    if (!ds.active() || (ds.isEmpty() && ds.state() != db::State::Insert))
        return {};
    return ds.field(QStringLiteral("EXTENSAO")).asString();
}

bool tipoJPEG(const QString& tipo)
{
    // An empty kind counts too, so a row without EXTENSAO is tried as a picture. The comparison is
    // exact, unlike TipoFigura, which trims and ignores the case of JPEG and JPG.
    return tipo.isEmpty() || tipo == QLatin1String("JPG") || tipo == QLatin1String("image/jpeg") ||
           tipo == QLatin1String("BMP") || tipo == QLatin1String("JPEG");
}

}  // namespace WS_UNIDADE
}  // namespace

bool TBancoImagens::TipoFigura(const QString& extensao)
{
    const QString t = extensao.trimmed();
    const QString maiusculo = t.toUpper();
    return t.isEmpty() || maiusculo == QLatin1String("JPEG") || maiusculo == QLatin1String("JPG") ||
           t == QLatin1String("BMP") || t == QLatin1String("image/jpeg");
}

int TBancoImagens::IndiceIcone(const QString& extensao, bool miniatura)
{
    // Each number is a position in the list CriaIcones builds, so the two must change together:
    // XLSX gives 0 and draws the XLS sheet, DOCX gives 5 and draws DOC. Unlisted kinds give -1.
    static const QHash<QString, int> icones = {
        {QStringLiteral("XLS"), 0},  {QStringLiteral("XLSX"), 0}, {QStringLiteral("LSX"), 0},
        {QStringLiteral("MP3"), 1},  {QStringLiteral("PDF"), 2},  {QStringLiteral("application/pdf"), 2},
        {QStringLiteral("PTW"), 3},  {QStringLiteral("WAV"), 4},  {QStringLiteral("DOC"), 5},
        {QStringLiteral("DOCX"), 5}, {QStringLiteral("RTF"), 5},  {QStringLiteral("OCX"), 5},
        {QStringLiteral("ZIP"), 6},  {QStringLiteral("AVI"), 7},  {QStringLiteral("TXT"), 8},
        {QStringLiteral("XML"), 9},  {QStringLiteral("EML"), 10},
    };
    if (miniatura && extensao == QLatin1String("RTF"))
        return -1;
    return icones.value(extensao, -1);
}

void TBancoImagens::ObtemImagem(Figura& destino)
{
    Mostra(destino, false);
}

void TBancoImagens::ObtemImagemMini(Figura& destino)
{
    Mostra(destino, true);
}

void TBancoImagens::Mostra(Figura& destino, bool miniatura)
{
    // An empty set in Insert state still has the new row's fields to read, so it is let through.
    if (!Imag->active() || (Imag->isEmpty() && Imag->state() != db::State::Insert)) {
        destino.clear();
        return;
    }
    const QString tipo = Imag->field(QStringLiteral("EXTENSAO")).asString();
    const QByteArray conteudo = Imag->field(QStringLiteral("IMAGEM")).asBytes();
    // A TIF thumbnail skips this branch and ends in FiguraDoTipo, where TIF has no icon and yields
    // a null image.
    if (!miniatura && MostraTIF() && tipo == QLatin1String("TIF")) {
        destino.setPicture(QImage::fromData(conteudo, "TIFF"));
        return;
    }
    if (WS_UNIDADE::tipoJPEG(tipo)) {
        if (conteudo.isEmpty()) {
            destino.clear();
            return;
        }
        // The kind does not prove the format: a row marked JPG may hold bitmap bytes, so JPEG is
        // tried first and BMP second.
        const QImage jpeg = QImage::fromData(conteudo, "JPEG");
        if (!jpeg.isNull()) {
            destino.setPicture(jpeg);
            return;
        }
        // A bitmap stored from a BMP file: shown once, and kept as JPEG from then on.
        const QImage bitmap = QImage::fromData(conteudo, "BMP");
        if (bitmap.isNull())
            throw db::DataError(QStringLiteral("O conteúdo do documento \"%1\" não é uma imagem válida")
                                    .arg(Imag->field(QStringLiteral("NOME")).asString()));
        ConverteParaJPEG(destino, bitmap);
        return;
    }
    if (conteudo.isEmpty()) {
        destino.clear();
        return;
    }
    destino.setPicture(FiguraDoTipo(tipo, miniatura));
}

QImage TBancoImagens::FiguraDoTipo(const QString& extensao, bool miniatura) const
{
    const int icone = IndiceIcone(extensao, miniatura);
    // The test keeps -1 away from at(), which needs a valid index.
    return icone >= 0 ? ImageList1.at(icone) : QImage();
}

void TBancoImagens::ConverteParaJPEG(Figura& destino, const QImage& figura)
{
    // The picture is set before encoding, so it is already in the figure if the conversion fails
    // and throws.
    destino.setPicture(figura);
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    if (!figura.save(&saida, "JPEG", 90))
        throw db::DataError(QStringLiteral("Não foi possível converter a imagem para JPEG"));
    CarregaConteudo(jpeg);
}

void TBancoImagens::xImagensDataChange(db::Field*)
{
    if (semAtualizar_ || mostrando_)
        return;
    // Storing the converted JPEG changes the row while it is being drawn; the flag keeps such a
    // change from starting a second refresh inside the first.
    mostrando_ = true;
    ui::guarded([this] { AtualizaTela(); });
    mostrando_ = false;
}

void TBancoImagens::AtualizaTela()
{
    const QString tipo = WS_UNIDADE::extensao(*Imag);
    const db::State estado = Imag->state();
    if (tipo != QLatin1String("PDF") || !MostraVisorPDF()) {
        PanelPDF->hide();
        AreaFoto->show();
        MostraImpressao(true);
        // While importing, editing, or inserting a TIF, Foto keeps what it already has.
        if (!importando && estado != db::State::Edit && !(estado == db::State::Insert && tipo == QLatin1String("TIF")))
            ObtemImagem(*Foto);
        MostraImpressao(TipoFigura(tipo));
        AplicaEsticar();
        return;
    }
    MostraImpressao(false);
    AreaFoto->hide();
    if (estado == db::State::Insert) {
        PanelPDF->hide();
        return;
    }
    // In Edit state the viewer keeps the document it loaded before; the blob is read again only in
    // Browse.
    if (estado == db::State::Browse)
        MostraPDF(false);
    PanelPDF->show();
}

void TBancoImagens::MostraPDF(bool recarrega)
{
    const QVariant numero = Imag->field(QStringLiteral("NUMERO")).value();
    // The same NUMERO with a ready document needs no reload. When the content changed under the
    // same key, the caller has to pass recarrega.
    if (!recarrega && pdfNumero_.isValid() && pdfNumero_ == numero && DocumentoPDF->status() == QPdfDocument::Status::Ready)
        return;
    // The document reads from the buffer on demand, so it is closed before the buffer is deleted,
    // and the new buffer stays in a member as long as the document uses it.
    DocumentoPDF->close();
    delete pdfBytes_;
    pdfBytes_ = new QBuffer(this);
    pdfBytes_->setData(Imag->field(QStringLiteral("IMAGEM")).asBytes());
    pdfBytes_->open(QIODevice::ReadOnly);
    DocumentoPDF->load(pdfBytes_);
    pdfNumero_ = numero;
}

void TBancoImagens::ObtemImagemCamera(Figura& destino, bool forca)
{
    const QString paciente = Dados && Dados->Paciente && Dados->Paciente->active()
                                 ? Dados->Paciente->field(QStringLiteral("CODIGOPAC")).asString()
                                 : QString();
    const QString tipo = QStringLiteral("paciente") + paciente;
    // When this patient's rows are already open, destino is left untouched unless forca is set.
    if (tipoAberto() == tipo && !forca)
        return;
    Imag->close();
    Imag->param(QStringLiteral("tipo")).setValue(tipo);
    Imag->open();
    MostraFotoMaisNova(destino);
}

void TBancoImagens::ObtemImagemCameraRec(Figura& destino, bool)
{
    Imag->close();
    Imag->open();
    MostraFotoMaisNova(destino);
}

void TBancoImagens::MostraFotoMaisNova(Figura& destino)
{
    // The newest photo, so that a picture just taken is the one seen.
    QVariant maisNova;
    for (int linha = 0; linha < Imag->displayRowCount(); ++linha) {
        Imag->readDisplayRow(linha, [&] {
            // This return leaves only the lambda; the scan goes on with the next row. Of FOTO rows
            // numbered 7, 12 and 9, 12 is kept.
            if (Imag->field(QStringLiteral("NOME")).asString() != QLatin1String("FOTO"))
                return;
            const QVariant numero = Imag->field(QStringLiteral("NUMERO")).value();
            if (!maisNova.isValid() || numero.toLongLong() > maisNova.toLongLong())
                maisNova = numero;
        });
    }
    // The content is read from the current row, so the row found has to become current first.
    if (!maisNova.isValid() || !Imag->locate(QStringLiteral("NUMERO"), maisNova)) {
        destino.clear();
        return;
    }
    const QByteArray conteudo = Imag->field(QStringLiteral("IMAGEM")).asBytes();
    if (conteudo.isEmpty()) {
        destino.clear();
        return;
    }
    const QImage foto = QImage::fromData(conteudo, "JPEG");
    if (!foto.isNull())
        destino.setPicture(foto);
}
