/*
 * Lays out and fills the A5 print of one CPSIMPRESSO row. The constructor adds the query, two
 * patient labels and the signature picture to the base layout, and hooks the rules to beforePrint.
 * Each print then reopens the row, decides what shows, lets preencheComum fill the shared captions
 * and settles the stamp last. :INDICE must be bound before printing, and CPS1 must stand on the
 * document's attendance.
 */
#include "printing/prescriptions/xReceita2.h"

#include "printing/prescriptions/xDadosReceita.h"
#include "printing/documents/xPapelImpresso.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

TReceita2::TReceita2(TDados& dados) : TReceitaDocumento(dados, false)
{
    title = QStringLiteral("Relatório do TREVANO - Receita2");
    // The plan is reached through CPS1; its LEFT JOIN keeps the document when the attendance has
    // no matching plan, and CONVENIO then comes back null.
    ReceitaImp->sql().setText(QStringLiteral(
        "SELECT CV.A_NOME AS CONVENIO, I.CODIGOCPS, I.DATA, I.INDICE, I.TEXTO, I.TITULO, I.A_MEDICOS "
        "FROM CPSIMPRESSO I JOIN CPS1 C ON C.CODIGOCPS = I.CODIGOCPS LEFT JOIN CONVENIO CV ON CV.CONVENIO = C.CONVENIO "
        "WHERE I.INDICE = :INDICE"));
    setDataSet(ReceitaImp.get());
    QRLNip = QRBandPaciente->addLabel({0, 9, 60, 5}, {});
    QRLCid = QRBandPaciente->addLabel({62, 9, 40, 5}, {});
    // Centred, 50 mm wide and 10 mm high, so it ends exactly where the base class draws the
    // stamp's line (y = 10).
    QRImageAssinatura = QRBandCarimbo->add<report::Picture>(QRectF(page.contentWidth() / 2 - 25, 0, 50, 10));
    QRImageAssinatura->stretch = true;
    beforePrint = [this](report::Report&, bool&) { aplicaAjustes(); };
}

void TReceita2::aplicaAjustes()
{
    TDados& D = dados_;
    restauraPaciente();
    ReceitaImp->close();
    ReceitaImp->open();
    db::DataSet& cps1 = *D.CPS1;
    D.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    QRLConvenio->caption = QStringLiteral("Convênio: ") + ReceitaImp->field(QStringLiteral("CONVENIO")).asString();
    QRLConvenio->enabled = ValorParametro("RM_CONVENIO", "S") != QLatin1String("N");
    QRLCnpj->enabled = ValorParametro("ImpressoSemCNPJ", "S") != QLatin1String("S");
    QRBandPaciente->frame.setAll(impresso::lerAjustesRelatorio().contornopac != QLatin1String("1") &&
                                 ValorParametro("ocultarcaixareceita2", "N") != QLatin1String("S"));
    const bool tipo4 = D.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("4");
    QRLNip->caption = QStringLiteral("Nip: ") + cps1.field(QStringLiteral("MATRICULA")).asString();
    QRLCid->caption = QStringLiteral("Cid: ") + cps1.field(QStringLiteral("A_CID")).asString();
    QRLNip->enabled = tipo4;
    QRLCid->enabled = tipo4;
    // Comes after the RM_CONVENIO rule so that it wins: a company of type 4 shows Nip and Cid in
    // the plan's place.
    if (tipo4)
        QRLConvenio->enabled = false;
    preencheComum(QStringLiteral(":"), prescritor(cps1.field(QStringLiteral("MEDRESP")).asInteger()));
    if (tipo4) {
        QRLMedico->enabled = QRLEspecialidade->enabled = QRLConselho->enabled = false;
    } else {
        QRLMedico->enabled = QRLEspecialidade->enabled = QRLConselho->enabled = true;
    }
    // The signature of the professional the document names (else the user's); never another one's.
    QRImageAssinatura->clear();
    // Unlike prescritor, this has no fallback to MEDRESP: with A_MEDICOS 0 and no professional for
    // the user, the stamp may name MEDRESP but no signature of his is looked up.
    const int dono = ReceitaImp->field(QStringLiteral("A_MEDICOS")).asInteger() > 0
                         ? ReceitaImp->field(QStringLiteral("A_MEDICOS")).asInteger()
                         : impresso::medicoDoUsuario(D);
    if (SGBD)
        QRImageAssinatura->image =
            ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, dono, kAssinaturaDigitalizada);
    QRImageAssinatura->enabled = !QRImageAssinatura->image.isNull();
    // Must follow preencheComum, which rewrites these three captions. Only text and font size
    // change, so labels hidden for type 4 stay hidden.
    if (BuscaParametroUsuario(QStringLiteral("AssinaturaRecA5Personalizada")) == QLatin1String("S")) {
        QRLMedico->caption = BuscaParametroUsuario(QStringLiteral("AssinaturaRecA5"));
        QRLEspecialidade->caption = BuscaParametroUsuario(QStringLiteral("Titulo1RecA5"));
        QRLConselho->caption = BuscaParametroUsuario(QStringLiteral("Titulo2RecA5"));
        for (auto* l : {QRLMedico, QRLEspecialidade, QRLConselho})
            l->font.setPointSizeF(7);
    }
}
