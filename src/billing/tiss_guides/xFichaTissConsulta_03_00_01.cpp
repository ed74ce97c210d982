#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "core/xRotinasTexto.h"

#include <QDate>
#include <QStringList>

#include "billing/tiss_guides/xCaixasConsulta.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "core/xParametros.h"
#include "core/xRotinasDocumentos.h"
#include "data/xCodigosConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/PageFrame.h"
#include "platform/report/Picture.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

QString texto(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

QString AtendimentoRN(const QDate& atendimento, const QDate& nascimento)
{
    if (!atendimento.isValid() || !nascimento.isValid())
        return QStringLiteral("Não");
    return nascimento.daysTo(atendimento) <= 29 ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString MascaraProcedimento(const QString& codigo)
{
    const QString c = codigo.trimmed();
    bool digitos = c.size() == 8;
    for (QChar ch : c)
        digitos = digitos && ch.isDigit();
    if (!digitos)
        return c;
    return MascaraCodigo8(c);
}

TFichaTissConsulta_03_00_01::TFichaTissConsulta_03_00_01(TDados& d) : d_(d)
{
    using namespace WS_UNIDADE;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    report::addPageFrame(*this);   // framed on its four sides
    title = QStringLiteral("Relatório do TREVANO");
    printIfEmpty = true;
    previewMinimizeButton = false;
    auto* det = addBand(report::BandType::Detail, 200);
    w_Titulo = det->addLabel({50, 0, 90, 7}, {});
    w_Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    w_Titulo->alignment = Qt::AlignHCenter;
    det->add<report::DataPicture>(QRectF(0, 0, 40, 11), d.Convenio, QStringLiteral("LOGOMARCA"));
    det->add<report::DataPicture>(QRectF(150, 0, 40, 11), d.Empresas, QStringLiteral("LOGO"))->name =
        QStringLiteral("QRDBImage2");
    w_CodigoCPS = det->addLabel({160, 12, 30, 4}, {});
    w_Guia = CaixaConsulta(*det, {140, 0, 50, 10}, QStringLiteral("2- Nº"));
    w_ANS = CaixaConsulta(*det, {0, 16, 40, 9}, QStringLiteral("1-Registro ANS"));
    w_AGuia = CaixaConsulta(*det, {42, 16, 90, 9}, QStringLiteral("2-Numero da Guia Atribuido pela Operadora"));
    det->addLabel({0, 27, 190, 4}, QStringLiteral("Dados do beneficiário"));
    w_Matricula = CaixaConsulta(*det, {0, 31, 70, 9}, QStringLiteral("4-Número da Carteira"));
    w_Validade = CaixaConsulta(*det, {72, 31, 40, 9}, QStringLiteral("5-Validade da Carteira"));
    W_RN = CaixaConsulta(*det, {114, 31, 50, 9}, QStringLiteral("6-Atendimento a RN(Sim ou Não)"));
    w_Nome = CaixaConsulta(*det, {0, 42, 130, 9}, QStringLiteral("7-Nome"));
    w_Cartao = CaixaConsulta(*det, {132, 42, 58, 9}, QStringLiteral("8-Cartão Nacional de Saúde"));
    det->addLabel({0, 53, 190, 4}, QStringLiteral("Dados do Contratado"));
    w_Campo9 = CaixaConsulta(*det, {0, 57, 50, 9}, QStringLiteral("9-Código na Operadora "));
    w_campoContratado = CaixaConsulta(*det, {52, 57, 110, 9}, QStringLiteral("10-Nome do Contratado"));
    w_CNES = CaixaConsulta(*det, {164, 57, 26, 9}, QStringLiteral("11-Código CNES"));
    w_Profissional = CaixaConsulta(*det, {0, 68, 90, 9}, QStringLiteral("12-Nome do Profissional Executante"));
    w_CONSELHO = CaixaConsulta(*det, {92, 68, 24, 9}, QStringLiteral("13-Conselho Profissional"));
    w_Cremeb = CaixaConsulta(*det, {118, 68, 30, 9}, QStringLiteral("14-Núm. no Conselho"));
    w_UFCremeb = CaixaConsulta(*det, {150, 68, 12, 9}, QStringLiteral("15-UF"));
    W_CBO = CaixaConsulta(*det, {164, 68, 26, 9}, QStringLiteral("16-Código CBO"));
    det->addLabel({0, 79, 190, 4}, QStringLiteral("Dados do Atendimento / Procedimento Realizado"));
    w_Acidente = CaixaConsulta(*det, {0, 83, 70, 9}, QStringLiteral("17-Indicação de Acidente(Acidente ou doença relacionada)"));
    w_Data = CaixaConsulta(*det, {72, 83, 36, 9}, QStringLiteral("18-Data do Atendimento"));
    w_Tabela = CaixaConsulta(*det, {110, 83, 36, 9}, QStringLiteral("19-Tipo de Consulta"));
    w_PadraoTiss = CaixaConsulta(*det, {0, 94, 30, 9}, QStringLiteral("20-Tabela"));
    w_Principal = CaixaConsulta(*det, {32, 94, 50, 9}, QStringLiteral("21 - Código Procedimento"));
    w_Valor = CaixaConsulta(*det, {84, 94, 50, 9}, QStringLiteral("22-Valor de Procedimento"));
    CaixaConsulta(*det, {0, 105, 190, 32}, QStringLiteral("23-Observação / Justificativa"));
    det->add<report::DataRichText>(QRectF(1, 109, 188, 27), d.CPS1, QStringLiteral("OBSCPS"))->name = QStringLiteral("OBSCPS");
    det->addLabel({0, 140, 95, 4}, QStringLiteral("24-Assinatura do Profissional Executante"));
    det->addLabel({100, 140, 90, 4}, QStringLiteral("25-Assinatura do Beneficiário ou Responsável"));
    Assinatura = det->add<report::Picture>(QRectF(0, 145, 60, 20));
    Assinatura->enabled = false;
    Assinatura->stretch = false;
    det->addLabel({0, 166, 60, 4}, QStringLiteral("       /       /"));
    W_NOMEPROFISSIONAL = det->addLabel({0, 170, 95, 4}, {});
    w_CRM = det->addLabel({0, 174, 95, 4}, {});
    beforePrint = [this](report::Report&, bool&) { preenche(); };
}

void TFichaTissConsulta_03_00_01::preenche()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    const int tipo = plano.field(QStringLiteral("FROMCONVENIO")).asInteger();
    const int codigopla = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    // Boxes 9 to 11.
    const ContratadoConsulta contratado = ContratadoDaConsulta(d_);
    w_campoContratado->enabled = true;
    w_campoContratado->caption = contratado.cobre ? contratado.nome : texto(empresa, "RAZAOSOCIAL");
    w_CNES->caption = contratado.cobre ? contratado.cnes : texto(empresa, "CNES");
    w_Campo9->caption = contratado.campo9;
    // "2- Nº".
    DadosNumeroGuia n = DadosNumeroConsulta(d_);
    n.somaGuia = plano.field(QStringLiteral("SOMA_GUIA")).value();
    if (tipo == 2 || tipo == 18) {
        QString maquineta;
        BuscaParametro(QStringLiteral("MaquinetaBradescoConsulta"), maquineta);
        if (!maquineta.isEmpty())
            w_Campo9->caption = maquineta;
    }
    w_Guia->caption = NumeroGuiaImpresso(n, VarianteNumeroGuia::Consulta030001);
    w_CodigoCPS->caption = QString::number(n.codigocps);
    w_ANS->caption = texto(plano, "ANS");
    w_AGuia->caption = n.aGuia;
    w_Matricula->caption = texto(cps, "MATRICULA");
    const QDate validade = cps.field(QStringLiteral("A_VALIDADE")).asDateTime().date();
    w_Validade->caption = validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    w_Nome->caption = texto(cps, "A_NOME");
    w_Cartao->caption = texto(*d_.Paciente, "CARTAO");
    // Box 21, then box 20: the TISS table of the item it stands on.
    const QDate data = cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    w_Principal->caption = ProcedimentoDaConsulta(d_);
    w_PadraoTiss->caption = TabelaTissDoItem(d_);
    // Box 16.
    W_CBO->caption.clear();
    if (!texto(cps, "ESPECIALIDADE").trimmed().isEmpty())
        W_CBO->caption = d_.retornapesqcampo(QStringLiteral("ESPECIALIDADE"), QStringLiteral("CBO"), QStringLiteral("CODESP"),
                                             texto(cps, "ESPECIALIDADE"));
    // Boxes 12 to 15: the responsible professional, by a private bound query.
    {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT A_NOME, COALESCE(NULLIF(TRIM(CREMEB2), ''), A_CREMEB), TIPOCONSELHO, UFCREMEB\n"
                                "FROM MEDICOS WHERE A_MEDICOS = :MEDICO"));
        q.param(QStringLiteral("MEDICO")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
        q.execute();
        const bool achou = q.next();
        w_Profissional->caption = achou ? q.value(0).toString() : QString();
        w_Cremeb->caption = achou ? q.value(1).toString() : QString();
        w_UFCremeb->caption = achou ? q.value(3).toString() : QString();
        QString conselho;
        if (achou)
            CodigoConselho(q.value(2).toString(), conselho);
        w_CONSELHO->caption = conselho;
        if (achou)
            q.close();
        W_NOMEPROFISSIONAL->caption = w_Profissional->caption;
        w_CRM->caption = w_Cremeb->caption + QStringLiteral("/") + w_UFCremeb->caption;
    }
    // Box 19.
    w_Tabela->caption = texto(cps, "PRENATAL");
    if (tipo == 26) {
        QString camed;
        BuscaParametro(QStringLiteral("CAMEDConsultaTiss"), camed);
        if (!camed.isEmpty())
            w_Tabela->caption = camed;
    }
    w_Acidente->caption = texto(cps, "INDICAACIDENTE");
    w_Data->caption = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    w_Valor->caption = texto(cps, "LIQUIDO");
    w_Titulo->caption = codigopla == 1 ? QStringLiteral("GUIA CONSULTA") : QStringLiteral("GUIA ATENDIMENTO NA EMERGENCIA");
    W_RN->caption = AtendimentoRN(data, cps.field(QStringLiteral("NASC")).asDateTime().date());
    // A credentialed professional of an exchange plan bills through his own entity.
    if (tipo == 27 && texto(cps, "A_SITUACAO").trimmed() == QStringLiteral("4")) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT FIRST 1 RAZAOSOCIAL, CREDENCIADO, CPF, CNPJ FROM MEDICOCOBRANCA\n"
                                "WHERE A_MEDICOS = :MEDICO AND CONVENIO = :CONVENIO"));
        q.param(QStringLiteral("MEDICO")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
        q.param(QStringLiteral("CONVENIO")).setValue(plano.field(QStringLiteral("CONVENIO")).value());
        q.execute();
        if (q.next()) {
            w_campoContratado->caption = q.value(0).toString();
            const QString credenciado = q.value(1).toString().trimmed();
            const QString cpf = q.value(2).toString().trimmed();
            w_Campo9->caption = !credenciado.isEmpty() ? credenciado : !cpf.isEmpty() ? cpf : q.value(3).toString();
            q.close();
        }
    }
    if (report::Control* logo = detail()->control(QStringLiteral("QRDBImage2")))
        logo->enabled = util::readString(IniConfig, "tiss", "ocultalogo", QStringLiteral("0")) != QStringLiteral("1");
}
