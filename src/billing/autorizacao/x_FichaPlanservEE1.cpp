#include "billing/autorizacao/x_FichaPlanservEE1.h"

#include <QPointer>

#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/richtext/PlainText.h"

namespace {

using report::px;

report::Label* rotuloPlanserv(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, qreal pontos = 8,
                      int estilo = report::Regular)
{
    report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(pontos * 1.7)), texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

report::Label* caixaPlanserv(report::Band* b, qreal x, qreal y, qreal w, const QString& legenda)
{
    b->add<report::Shape>(QRectF(px(x), px(y), px(w), px(32)));
    rotuloPlanserv(b, x + 3, y + 1, w - 6, legenda, 6);
    return rotuloPlanserv(b, x + 3, y + 13, w - 6, QString(), 9);
}

}  // namespace

TFicha_PlanservEEx1& TFicha_PlanservEEx1::Instancia(TDados& dados)
{
    static TFicha_PlanservEEx1* mantido = nullptr;
    if (!mantido) {
        mantido = new TFicha_PlanservEEx1(dados);
        // Kept for the run; it reads the data module's connections, so it goes with it.
        QObject::connect(&dados, &QObject::destroyed, [] {
            delete mantido;
            mantido = nullptr;
        });
    }
    return *mantido;
}

TFicha_PlanservEEx1::TFicha_PlanservEEx1(TDados& dados) : d(dados)
{
    title = QStringLiteral("GUIA DE ENCAMINHAMENTO E SOLICITAÇÃO DE EXAMES/TERAPIAS");
    page.setPaper(report::Paper::A4);
    printIfEmpty = true;
    const qreal w = page.contentWidth() / px(1);
    db::Database* banco = d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    Solicitacao = new db::DataSet(banco, tr);
    Solicitacao->sql().setLines(
        {QStringLiteral("SELECT SolicitaGuia.*, PACIENTE.A_NOME, PACIENTE.MATRICULA AS PAC_MATRICULA, "
                        "PACIENTE.CONVENIO AS PAC_CONVENIO, PACIENTE.NASC, PACIENTE.SEXO, CONVENIO.LOGOMARCA"),
         QStringLiteral("FROM SOLICITAGUIA SolicitaGuia LEFT JOIN PACIENTE ON PACIENTE.CODIGOPAC = SolicitaGuia.CODIGOPAC"),
         QStringLiteral("LEFT JOIN CONVENIO ON CONVENIO.CONVENIO = SolicitaGuia.CONVENIO"),
         QStringLiteral("WHERE SolicitaGuia.NUMERO = :NUMERO")});
    Solicitacao2 = new db::DataSet(banco, tr);
    Solicitacao2->sql().setLines(
        {QStringLiteral("SELECT I.INDICE, I.QUANTIDADE, I.CODIGOAMB, I.PROCEDIMENTO, SERVICOS.A_TIPO"),
         QStringLiteral("FROM SOLICITAGUIA2 I JOIN SOLICITAGUIA SolicitaGuia ON SolicitaGuia.NUMERO = I.CODIGOCPS2"),
         QStringLiteral("LEFT JOIN SERVICOS ON SERVICOS.CODIGOSERV = I.CODIGOSERV"), QString(), QString(),
         QStringLiteral("WHERE I.CODIGOCPS2 = :NUMERO"), QString(), QStringLiteral("ORDER BY SERVICOS.A_TIPO, I.INDICE")});

    report::Band* topo = addBand(report::BandType::Title, px(170));
    topo->name = QStringLiteral("Titulo");
    Logo = topo->add<report::Picture>(QRectF(0, 0, px(110), px(60)));
    Logo->stretch = true;
    Logo->keepRatio = true;
    rotuloPlanserv(topo, 120, 6, w - 120, QStringLiteral("GUIA DE ENCAMINHAMENTO E"), 11, report::Bold)->alignment =
        Qt::AlignHCenter;
    rotuloPlanserv(topo, 120, 26, w - 120, QStringLiteral("SOLICITAÇÃO DE EXAMES/TERAPIAS"), 11, report::Bold)->alignment =
        Qt::AlignHCenter;
    w_Medicosol = caixaPlanserv(topo, 0, 66, w - 160, QStringLiteral("Nome do Médico Solicitante"));
    w_Cremeb = caixaPlanserv(topo, w - 160, 66, 160, QStringLiteral("CRM"));
    w_Nome = caixaPlanserv(topo, 0, 100, w - 220, QStringLiteral("Nome do Beneficiário"));
    w_Nasc = caixaPlanserv(topo, w - 220, 100, 120, QStringLiteral("Data de Nascimento"));
    w_Cid = caixaPlanserv(topo, w - 100, 100, 100, QStringLiteral("CID (10)"));
    w_Matricula = caixaPlanserv(topo, 0, 134, w - 160, QStringLiteral("Código de Identificação do Beneficiário"));
    w_Fax = caixaPlanserv(topo, w - 160, 134, 160, QStringLiteral("Nº do Fax para retorno"));
    report::Band* colunas = topo->addChild(px(18));
    rotuloPlanserv(colunas, 0, 2, 120, QStringLiteral("Código(s) dos(s) Procedimento(s)"), 8, report::Bold);
    rotuloPlanserv(colunas, 125, 2, w - 225, QStringLiteral("Descrição do(s) Procedimentos(s)"), 8, report::Bold);
    rotuloPlanserv(colunas, w - 95, 2, 95, QStringLiteral("Quantidade(s)"), 8, report::Bold);

    report::Band* det = addBand(report::BandType::Detail, px(16));
    det->name = QStringLiteral("QRSubDetail1");
    report::Label* codigo = rotuloPlanserv(det, 0, 1, 120, QString());
    report::Label* nome = rotuloPlanserv(det, 125, 1, w - 225, QString());
    report::Label* quantidade = rotuloPlanserv(det, w - 95, 1, 95, QString());
    needData = [=, this](report::Report&) {
        const int i = detailNumber();
        if (i >= int(itens_.size()))
            return false;
        codigo->caption = itens_.at(i).codigo;
        nome->caption = itens_.at(i).nome;
        quantidade->caption = itens_.at(i).quantidade;
        return true;
    };

    PageFooterBand1 = addBand(report::BandType::PageFooter, px(200));
    PageFooterBand1->name = QStringLiteral("PageFooterBand1");
    w_Local = caixaPlanserv(PageFooterBand1, 0, 0, w - 160, QStringLiteral("Local"));
    w_Data = caixaPlanserv(PageFooterBand1, w - 160, 0, 160, QStringLiteral("Data"));
    rotuloPlanserv(PageFooterBand1, 0, 36, w, QStringLiteral("Justificar Exames e/ou Terapias Solicitadas"), 8, report::Bold);
    w_ProvaDiag = rotuloPlanserv(PageFooterBand1, 0, 52, w, QString(), 9);
    w_ProvaDiag->wordWrap = true;
    rotuloPlanserv(PageFooterBand1, 0, 100, w, QStringLiteral("Especificar Membros e/ou Órgãos"), 8, report::Bold);
    rotuloPlanserv(PageFooterBand1, 0, 124, 80, QStringLiteral("Assinatura"), 8, report::Bold);
    Assinatura = PageFooterBand1->add<report::Picture>(QRectF(px(90), px(120), px(200), px(50)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    w_MedicosolRodape = rotuloPlanserv(PageFooterBand1, 90, 172, w / 2, QString());
    w_CremebRodape = rotuloPlanserv(PageFooterBand1, 90 + w / 2, 172, w / 2 - 90, QString());
    PageFooterBand1->beforePrint = [this](report::Band&, bool&) {
        w_MedicosolRodape->caption = w_Medicosol->caption;
        w_CremebRodape->caption = w_Cremeb->caption;
    };
}

TFicha_PlanservEEx1::~TFicha_PlanservEEx1()
{
    delete Solicitacao2;
    delete Solicitacao;
}

void TFicha_PlanservEEx1::Solicita(int numero) { Solicitacao->param(QStringLiteral("NUMERO")).setValue(numero); }

void TFicha_PlanservEEx1::QuickRepBeforePrint()
{
    db::DataSet& s = *Solicitacao;
    Logo->clear();
    if (!s.field(QStringLiteral("LOGOMARCA")).isNull())
        Logo->loadFromData(s.field(QStringLiteral("LOGOMARCA")).value().toByteArray());
    w_Nome->caption = s.field(QStringLiteral("A_NOME")).asString().trimmed();
    w_Nasc->caption = s.field(QStringLiteral("NASC")).isNull()
                          ? QString()
                          : s.field(QStringLiteral("NASC")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    w_Cid->caption = s.field(QStringLiteral("A_CID")).asString().trimmed();
    w_Matricula->caption = s.field(QStringLiteral("MATRICULA")).asString().trimmed();
    const auto daEmpresa = [this](const char* c) {
        return d.Empresas->active() && !d.Empresas->isEmpty()
                   ? d.Empresas->field(QString::fromLatin1(c)).asString().trimmed()
                   : QString();
    };
    w_Fax->caption = daEmpresa("FAX");
    w_Local->caption = daEmpresa("CIDADE");
    QString simples;
    BuscaParametro(QStringLiteral("FichaAtendimentoSimples"), simples);
    w_Data->caption = simples.trimmed() == QLatin1String("S") && !s.field(QStringLiteral("A_DATA")).isNull()
                          ? s.field(QStringLiteral("A_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"))
                          : QString();
    const QVariant prova = s.field(QStringLiteral("PROVADIAG")).value();
    w_ProvaDiag->caption =
        prova.isNull() ? QString()
                       : richtext::plainTextOfRtf(prova.typeId() == QMetaType::QByteArray ? prova.toByteArray()
                                                                                          : prova.toString().toUtf8())
                             .trimmed();

    w_Medicosol->caption.clear();
    w_Cremeb->caption.clear();
    bool numero = false;
    const qlonglong cremeb = s.field(QStringLiteral("MEDRESP")).asString().trimmed().toLongLong(&numero);
    if (numero) {
        const QVariantMap sol = agenda::Linha(
            d, QStringLiteral("SELECT FIRST 1 NOME, CREMEB, UF FROM MEDICOSOLICITANTE WHERE CREMEB = :C ORDER BY INDICE"),
            {{QStringLiteral("C"), cremeb}});
        if (!sol.isEmpty()) {
            w_Medicosol->caption = sol.value(QStringLiteral("NOME")).toString().trimmed();
            w_Cremeb->caption = sol.value(QStringLiteral("CREMEB")).toString().trimmed() + QStringLiteral(" / ") +
                                sol.value(QStringLiteral("UF")).toString().trimmed();
        }
    }
    Assinatura->clear();
    const QVariant medico =
        agenda::Valor(d, QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :C ORDER BY A_MEDICOS"),
                      {{QStringLiteral("C"), s.field(QStringLiteral("MEDRESP")).asString().trimmed()}});
    if (!medico.isNull() && SGBD)
        Assinatura->image = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico.toInt(),
                                                         kAssinaturaDigitalizada, "JPEG");
}

bool TFicha_PlanservEEx1::Prepara()
{
    Solicitacao->close();
    Solicitacao->open();
    itens_.clear();
    if (Solicitacao->isEmpty()) {
        Solicitacao->close();
        return false;
    }
    Solicitacao2->close();
    Solicitacao2->param(QStringLiteral("NUMERO")).setValue(Solicitacao->field(QStringLiteral("NUMERO")).value());
    Solicitacao2->open();
    for (Solicitacao2->first(); !Solicitacao2->eof(); Solicitacao2->next())
        itens_ << Item{Solicitacao2->field(QStringLiteral("A_TIPO")).asString().trimmed(),
                       Solicitacao2->field(QStringLiteral("CODIGOAMB")).asString().trimmed(),
                       Solicitacao2->field(QStringLiteral("PROCEDIMENTO")).asString().trimmed(),
                       Solicitacao2->field(QStringLiteral("QUANTIDADE")).asString()};
    QuickRepBeforePrint();
    render();
    Solicitacao2->close();
    Solicitacao->close();
    return true;
}

void TFicha_PlanservEEx1::Visualiza()
{
    if (Prepara())
        report::previewDocument(document(), previewMinimizeButton);
}
