/*
 * Connects the program to things outside it: the records folder, file downloads and a street map
 * in the browser. The map address comes from DefineEnderecoServicoMapas or, when that is empty,
 * from config.ini; EnderecoMapa builds the link and AbreMapaEndereco opens it. The reader of the
 * current attendance is a shared function that other code assigns.
 */
#include "core/xRotinasExternas.h"

#include "platform/net/Download.h"
#include "platform/net/NetError.h"
#include "platform/net/Url.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "core/xParametros.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

std::function<QString()>& LeitorAtendimentoAtual()
{
    // Starts empty, and calling an empty std::function throws, so callers must test it first as
    // PastaProntuario does.
    static std::function<QString()> leitor;
    return leitor;
}

namespace {

QString& enderecoMapas()
{
    static QString endereco;
    return endereco;
}

QString direitaAparada(const QString& texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).isSpace())
        --fim;
    return texto.left(fim);
}

QString baseMapas()
{
    // An address set at run time wins over the file; setting it to empty brings the file back into
    // use.
    if (!enderecoMapas().isEmpty())
        return enderecoMapas();
    const util::IniFile config(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini")));
    return config.readString(QStringLiteral("servicos"), QStringLiteral("mapas"));
}

}  // namespace

void DefineEnderecoServicoMapas(const QString& endereco)
{
    enderecoMapas() = endereco;
}

void PastaProntuario(QString& pasta)
{
    const QString raiz = ValorParametro(QStringLiteral("pasta_prontuario"));
    // The empty test is needed because QDir takes an empty path as the current directory, which
    // exists.
    if (raiz.isEmpty() || !QDir(raiz).exists()) {
        ui::Dialogs::error(QStringLiteral("A pasta não foi encontrada Impossivel continuar.\rpasta: ") + raiz);
        pasta.clear();
        return;
    }
    const QString codigo = LeitorAtendimentoAtual() ? LeitorAtendimentoAtual()().trimmed() : QString();
    // With no reader or a blank code no subfolder is made. The caller receives the root folder in
    // either case.
    if (!codigo.isEmpty())
        QDir(raiz).mkpath(QStringLiteral("prontuario_") + codigo);
    pasta = raiz;
}

bool BaixaArquivoURL(const QString& url, const QString& arquivo)
{
    try {
        net::downloadToFile(url, arquivo);
        return true;
    } catch (const net::NetError&) {
        // Only network errors become false; any other exception passes on to the caller.
        return false;
    }
}

QString EnderecoMapa(const QString& rua, const QString& cidade, const QString& uf)
{
    static const QStringList atendidas{"SALVADOR", "CANDEIAS", "LODRAVA", "ITABUNA",
                                       "LAURO DE FREITAS", "SIMOES FILHO", "FEIRA DE SANTANA"};
    // The list is matched exactly, so case and trailing blanks are evened out first: "Salvador "
    // is found.
    const QString nomeCidade = direitaAparada(cidade.toUpper());
    if (!atendidas.contains(nomeCidade))
        return {};
    return net::buildUrl(baseMapas(), QStringLiteral("/mapas/busca.asp"),
                         {{"uf", uf}, {"cidade", nomeCidade}, {"rua", direitaAparada(rua)}});
}

void AbreMapaEndereco(const QString& rua, const QString& cidade, const QString& uf)
{
    const QString endereco = EnderecoMapa(rua, cidade, uf);
    if (endereco.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Cidade ainda não Disponível"));
        return;
    }
    const QUrl url(endereco);
    // The city was already accepted, so a failure here concerns the configured base address and
    // gets its own message.
    if (!net::isWebAddress(url)) {
        ui::Dialogs::error(QStringLiteral("O endereço do serviço de mapas não foi configurado."));
        return;
    }
    QDesktopServices::openUrl(url);
}
