/*
 * Builds a queue ticket for a narrow roll and fills it for one patient. The constructor stacks the
 * labels down a single detail band with a running position, and puts the QR code in the top right
 * corner. Prepara then sets only the texts that change from ticket to ticket; it does not render,
 * so the caller does that afterwards.
 */
#include "registry/xPacSenha.h"

#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "registry/xCamposImpressos.h"

TPacSenha::TPacSenha()
{
    using report::px;
    title = QStringLiteral("Senha");
    page.setCustomSize(82.02, 105);
    page.orientation = report::Orientation::Portrait;
    page.margins = {3, 4, 3, 10};
    const qreal largura = page.contentWidth();
    report::Band* b = addBand(report::BandType::Detail, 90);
    b->name = QStringLiteral("DetailBand1");
    // Running top of the next line, in the units px() converts, not in page units.
    qreal y = 0;
    // Places a line at y and moves y on by its height plus 2: the first four start at 0, 20, 36
    // and 52. A w of 0 means full width; those four take 220 because the QR code beside them
    // reaches down to 58.
    const auto linha = [&](const char* nome, const QString& texto, int tamanho, int estilo, qreal altura,
                           qreal w = 0) {
        auto* l = b->addLabel(QRectF(0, px(y), w > 0 ? px(w) : largura, px(altura)), texto);
        l->name = QString::fromLatin1(nome);
        l->font = report::font(QStringLiteral("Arial"), tamanho, estilo);
        y += altura + 2;
        return l;
    };
    w_Empresa = linha("w_Empresa", {}, 9, report::Bold, 18, 220);
    linha("QRLabel1", QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"), 8, report::Regular, 14, 220);
    linha("QRLabel2", QStringLiteral("CENTRAL DE REGULAÇÃO"), 8, report::Regular, 14, 220);
    linha("QRLabel3", QStringLiteral("SENHA PARA ATENDIMENTO"), 9, report::Bold, 16, 220);
    // Caption and value share one line, so both are placed at the same y and it is advanced by
    // hand afterwards; "Senha:" below works alike.
    auto* prontuario = b->addLabel(QRectF(0, px(y), px(80), px(16)), QStringLiteral("Prontuário:"));
    prontuario->name = QStringLiteral("QRLabel4");
    w_CodigoPac = b->addLabel(QRectF(px(82), px(y), px(150), px(16)), {});
    w_CodigoPac->name = QStringLiteral("w_CodigoPac");
    y += 18;
    w_Nome = linha("w_Nome", {}, 10, report::Bold, 18);
    linha("QRLabel5", QStringLiteral("Guiche"), 9, report::Regular, 16);
    w_Guiche = linha("w_Guiche", {}, 12, report::Bold, 20);
    auto* senha = b->addLabel(QRectF(0, px(y), px(80), px(30)), QStringLiteral("Senha:"));
    senha->name = QStringLiteral("QRLabel6");
    senha->font = report::font(QStringLiteral("Arial"), 16, report::Bold);
    w_Senha = b->addLabel(QRectF(px(82), px(y), px(150), px(30)), {});
    w_Senha->name = QStringLiteral("w_Senha");
    w_Senha->font = report::font(QStringLiteral("Arial"), 20, report::Bold);
    y += 32;
    auto* quando = b->add<report::SystemData>(QRectF(0, px(y), largura, px(16)), report::SystemKind::DateTime);
    quando->name = QStringLiteral("QRSysData1");
    y += 18;
    w_Prioridade = linha("w_Prioridade", QStringLiteral("PRIORIDADE"), 14, report::Bold, 22);
    QRImage = b->add<report::Barcode>(QRectF(largura - px(58), 0, px(58), px(58)), report::Symbology::QrCode);
    QRImage->name = QStringLiteral("QRImage");
    // L is the lowest error correction level of QR codes, which needs the fewest modules.
    QRImage->qrLevel = report::QrLevel::L;
}

void TPacSenha::Prepara(const QString& guiche, int senha, bool prioridade)
{
    w_Empresa->caption = CampoEmpresaImpresso("RAZAOSOCIAL");
    w_CodigoPac->caption = CampoPacienteImpresso("CODIGOPAC");
    w_Nome->caption = CampoPacienteImpresso("A_NOME");
    w_Guiche->caption = guiche;
    w_Senha->caption = QString::number(senha);
    // Set on each call, so a reused ticket loses the label again when the next patient has no
    // priority.
    w_Prioridade->enabled = prioridade;
    // A code that cannot be drawn leaves the ticket without it.
    QRImage->text = w_CodigoPac->caption;
    QRImage->enabled = !QRImage->text.isEmpty();
}
