/*
 * Lays out and fills the A4 print of one CPSIMPRESSO row. The constructor adds the query and five
 * patient labels to the base layout; before each print aplicaAjustes reads the settings, sizes the
 * stamp band and fills those labels, then hands over to preencheComum. The row is closed after the
 * print, so the next one reads it again. :INDICE must be bound before the row opens.
 */
#include "printing/prescriptions/xReceitaA4.h"


#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TReceitaA4::TReceitaA4(TDados& dados) : TReceitaDocumento(dados, true)
{
    title = QStringLiteral("Relatório do TREVANO - ReceitaA4");
    ReceitaImp->sql().setText(QStringLiteral("SELECT CODIGOCPS, DATA, INDICE, TEXTO, TITULO, A_MEDICOS FROM CPSIMPRESSO "
                                      "WHERE INDICE = :INDICE"));
    setDataSet(ReceitaImp.get());
    QRLMatricula = QRBandPaciente->addLabel({0, 15, 60, 5}, {});
    QRLNasc = QRBandPaciente->addLabel({62, 15, 40, 5}, {});
    QRLIdade = QRBandPaciente->addLabel({104, 15, 30, 5}, {});
    QRLSexo = QRBandPaciente->addLabel({136, 15, 24, 5}, {});
    QRLDataTitulo = QRBandPaciente->addLabel({0, 21, 60, 5}, {});
    beforePrint = [this](report::Report&, bool&) { aplicaAjustes(); };
    afterPrint = [this](report::Report&) { ReceitaImp->close(); };
}

void TReceitaA4::aplicaAjustes()
{
    using report::px;
    restauraPaciente();
    // A row the caller has already opened is used as it stands.
    if (!ReceitaImp->active())
        ReceitaImp->open();
    QRLCnpj->enabled = ValorParametro("ImpressoSemCNPJ", "S") != QLatin1String("S");
    // The user's height for the stamp band, in layout pixels: "120" gives px(120), "0" gives
    // px(68), a blank value leaves the band's height alone, and text such as "abc" throws before
    // anything is filled.
    const QString altura = BuscaParametroUsuario(QStringLiteral("AlturaRodapeA4"), QStringLiteral("168"));
    if (!altura.trimmed().isEmpty()) {
        bool ok = false;
        const int n = altura.trimmed().toInt(&ok);
        if (!ok)
            throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(altura));
        QRBandCarimbo->height = px(n == 0 ? 68 : n);
    }
    const bool somenteNome = BuscaParametroUsuario(QStringLiteral("SomenteNomeTituloA4"), QStringLiteral("S")) ==
                             QLatin1String("S");
    // The short block decides the plan line last, over RM_CONVENIO.
    QRLConvenio->enabled = !somenteNome && ValorParametro("RM_CONVENIO", "S") != QLatin1String("N");
    QRLConvenio->caption = QStringLiteral("Convênio: ") + dados_.Convenio->field(QStringLiteral("A_NOME")).asString();
    QRBandPaciente->frame.setAll(ValorParametro("ocultarcaixareceitaA4", "N") != QLatin1String("S"));
    db::DataSet& pac = *dados_.Paciente;
    const QDate nasc = pac.field(QStringLiteral("NASC")).asDate();
    // The age is counted at the document's date, not today's, so a later reprint shows the same
    // age. Without a valid birth date both labels keep only their titles.
    const QDate data = ReceitaImp->field(QStringLiteral("DATA")).asDate();
    QRLMatricula->caption = QStringLiteral("Matricula: ") + dados_.CPS1->field(QStringLiteral("MATRICULA")).asString();
    QRLNasc->caption = QStringLiteral("Nasc: ") + (nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    QRLIdade->caption = QStringLiteral("Idade: ") + (nasc.isValid() ? QString::number(IdadeAnos(data, nasc)) : QString());
    QRLSexo->caption = QStringLiteral("Sexo: ") + pac.field(QStringLiteral("SEXO")).asString();
    QRLDataTitulo->caption = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    for (auto* l : {QRLMatricula, QRLNasc, QRLIdade, QRLSexo, QRLDataTitulo})
        l->enabled = !somenteNome;
    // Stays last: when the patient block is hidden, it switches off the frame and the labels
    // enabled above.
    preencheComum(QStringLiteral(" "), prescritor(dados_.CPS1->field(QStringLiteral("MEDRESP")).asInteger()));
}
