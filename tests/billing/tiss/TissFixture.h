// A TISS component writing into a private folder (config.ini [tiss] pasta) with the
// project's copies of the ANS schemas, a transaction header filled with fixed values and
// the scripted message boxes and modal runner.
#pragma once

#include "billing/tiss/xDEzuvUDU.h"
#include "data/xDados.h"
#include "fixtures/tiss/ValidaTISS.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "platform/util/IniFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tisstest {

// A file that can't be opened reads as empty, so a caller can't tell it from an empty file.
inline QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// ASSERT_TRUE leaves just this function, which is why it returns void. The caller carries on after
// a failed open, with the failure already recorded.
inline void grava(const QString& caminho, const QByteArray& bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(bytes);
}

// The file as written, compared with the reviewed copy under data/ (TISS_GRAVA_OURO set
// rewrites the copy, for review).
inline void confere(const QString& arquivo, const QString& ouro)
{
    const QByteArray escrito = conteudo(arquivo);
    // The macro has to expand to a string literal, since it is joined to "/" at compile time.
    const QString caminhoOuro = QStringLiteral(WS_TEST_DATA_DIR "/") + ouro;
    // The variable counts as set even when its value is empty. The copy is rewritten before the
    // comparison reads it back, so a run in this mode compares the file with itself.
    if (qEnvironmentVariableIsSet("TISS_GRAVA_OURO"))
        grava(caminhoOuro, escrito);
    EXPECT_EQ(escrito.toStdString(), conteudo(caminhoOuro).toStdString()) << ouro.toStdString();
}

// Every version whose schemas the project keeps (schema/xsd/tiss).
struct VersaoTISS {
    TversionXSD valor;
    const char* pontos;
};
// The nine entries match, in the same order, the folder names that the schema test expects. A
// version added to one has to be added to the other.
inline const VersaoTISS kTodasVersoes[] = {{v3_02_00, "3.02.00"}, {v3_02_01, "3.02.01"}, {v3_02_02, "3.02.02"},
                                           {v3_03_01, "3.03.01"}, {v3_03_02, "3.03.02"}, {v3_03_03, "3.03.03"},
                                           {v3_04_00, "3.04.00"}, {v3_04_01, "3.04.01"}, {v3_05_00, "3.05.00"}};

// The date, time and sequence number are constants, so the header brings nothing into the output
// that changes from run to run.
inline void preencheCabecalho(TcabecalhoTransacao& c)
{
    c.identificacaoTransacao.tipoTransacao = SOLIC_STATUS_PROTOCOLO;
    c.identificacaoTransacao.sequencialTransacao = QStringLiteral("123");
    c.identificacaoTransacao.dataRegistroTransacao = QDate(2026, 12, 16);
    c.identificacaoTransacao.horaRegistroTransacao = QTime(10, 20, 30);
    c.origem.identificacaoPrestador = QStringLiteral("98765");
    c.destino.registroANS = QStringLiteral("5711");
}

// Records every message box, for those whose text ends in a library's own detail.
class RegistraCaixas : public ui::DialogPresenter {
public:
    // Installs itself as the presenter and keeps the one it replaces, which the destructor puts
    // back. Objects of this kind therefore have to end in the reverse order of their creation.
    // Copying is deleted because a copy would restore the old presenter a second time.
    RegistraCaixas() : anterior_(ui::Dialogs::setPresenter(this)) {}
    ~RegistraCaixas() override { ui::Dialogs::setPresenter(anterior_); }
    RegistraCaixas(const RegistraCaixas&) = delete;
    RegistraCaixas& operator=(const RegistraCaixas&) = delete;
    ui::Button message(const ui::MessageRequest& request) override
    {
        // Each text is kept in call order and the box is answered with Ok at once, so the code
        // under test isn't held up.
        textos.push_back(request.text);
        return ui::Button::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }

    std::vector<QString> textos;

private:
    ui::DialogPresenter* anterior_;
};

// Points the global IniConfig at a config.ini in a temporary folder for the length of one test. It
// starts the component with schema version 3.03.02, validation off and both headers filled. A test
// that depends on another version sets versionXSD itself before it generates anything.
class TissTeste : public ::testing::Test {
protected:
    TissTeste()
    {
        // The file has to exist before the IniFile over it is created below. Its pasta key points
        // to a TISS folder inside the temporary folder, so each test has its own.
        grava(dir.filePath(QStringLiteral("config.ini")),
              "[tiss]\r\npasta=" + QFile::encodeName(pastaTISS()) + "\r\n");
        ini = std::make_unique<util::IniFile>(dir.filePath(QStringLiteral("config.ini")));
        // The constructor body runs after all members are built, so tiss is constructed while
        // IniConfig still holds its earlier value.
        anterior = IniConfig;
        IniConfig = ini.get();
        tiss.XMLConfig.xsdLocation = pastaEsquemas();
        tiss.XMLConfig.setValidate(false);
        tiss.XMLConfig.versionXSD = v3_03_02;
        preencheCabecalho(tiss.mensagemTISS.cabecalho);
        preencheCabecalho(tiss.webserviceTISS.cabecalho);
    }
    // Runs before the members are destroyed, so IniConfig no longer points at ini when ini is
    // freed.
    ~TissTeste() override { IniConfig = anterior; }

    QString pastaTISS() const { return dir.filePath(QStringLiteral("TISS")); }
    QString arquivo(const QString& nome) const { return dir.filePath(nome); }

    // A status-of-protocol request as the body: the provider, its name and the protocol.
    void corpoStatusProtocolo(int recuo, const QString& nome, bool comNome = true)
    {
        // recuo is the indent of the outer element, and the inner ones add two and four blanks.
        // With 4, the lines start at columns of 4, 6 and 8 blanks, which lets the same body sit at
        // different depths in a message and in a request.
        const QString r(recuo, QLatin1Char(' '));
        QString texto = r + QStringLiteral("<ans:solicitacaoStatusProtocolo>\r\n") + r +
                        QStringLiteral("  <ans:dadosPrestador>\r\n") + r +
                        QStringLiteral("    <ans:codigoPrestadorNaOperadora>98765</ans:codigoPrestadorNaOperadora>");
        // The optional line brings its own leading break instead of a trailing one. The text
        // before it ends without a break and the text after it starts with one, so leaving the
        // name out leaves no blank line.
        if (comNome)
            texto += QStringLiteral("\r\n") + r + QStringLiteral("    <ans:nomeContratado>") + nome +
                     QStringLiteral("</ans:nomeContratado>");
        texto += QStringLiteral("\r\n") + r + QStringLiteral("  </ans:dadosPrestador>\r\n") + r +
                 QStringLiteral("  <ans:numeroProtocolo>42</ans:numeroProtocolo>\r\n") + r +
                 QStringLiteral("</ans:solicitacaoStatusProtocolo>");
        // The block goes out as one append, with breaks between its lines but none at the end,
        // like the other texts handed to gravaLinha here.
        tiss.gravaLinha(texto, DEzuvUDU::Modo::Acrescenta);
    }

    // A whole message file with the status-of-protocol body.
    void escreveMensagem(const QString& nome = QStringLiteral("HOSPITAL A"), bool comNome = true)
    {
        // The calls follow the nesting of the document: header, opening of the
        // provider-to-operator part, body at indent 4, closing, footer. Each one writes at the
        // current end of the file, so a changed order gives a badly nested message.
        tiss.geraCabecalho();
        tiss.abrePrestadorParaOperadora();
        corpoStatusProtocolo(4, nome, comNome);
        tiss.fechaPrestadorParaOperadora();
        tiss.geraRodape();
    }

    // A whole request with the status-of-protocol operation.
    void escreveRequisicao(bool cabecalhoSADT = false)
    {
        // The element of the operation is opened and closed by hand between WSabre and WSfecha.
        // The header, the body at indent 6 and the hash go inside it, with the hash after the body
        // and before the closing tag.
        tiss.WSabre();
        tiss.gravaLinha(QStringLiteral("    <ans:solicitacaoStatusProtocoloWS>"), DEzuvUDU::Modo::Acrescenta);
        if (cabecalhoSADT)
            tiss.WSgeraCabecalhoSolProcedimentoSADT();
        else
            tiss.WSgeraCabecalho();
        corpoStatusProtocolo(6, QStringLiteral("HOSPITAL A"));
        tiss.geraHashWS();
        tiss.gravaLinha(QStringLiteral("    </ans:solicitacaoStatusProtocoloWS>"), DEzuvUDU::Modo::Acrescenta);
        tiss.WSfecha();
    }

    // Declared first so that it is destroyed last: QTemporaryDir removes its folder when it goes,
    // and ini and tiss, which refer to paths inside it, are gone by then.
    QTemporaryDir dir;
    std::unique_ptr<util::IniFile> ini;
    util::IniFile* anterior = nullptr;
    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
    DEzuvUDU tiss;
};

}  // namespace tisstest
