#include "billing/autorizacao/xGuiaAutoriza3.h"

#include <QDateTime>
#include <QPointer>

#include "billing/autorizacao/xAutorizacaoItem.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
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

report::Label* rotuloGuia3(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, qreal pontos = 8,
                      int estilo = report::Regular)
{
    report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(pontos * 1.7)), texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// A framed box with its caption on top; the value label is returned.
report::Label* caixaGuia3(report::Band* b, qreal x, qreal y, qreal w, const QString& legenda)
{
    b->add<report::Shape>(QRectF(px(x), px(y), px(w), px(32)));
    rotuloGuia3(b, x + 3, y + 1, w - 6, legenda, 6);
    return rotuloGuia3(b, x + 3, y + 13, w - 6, QString(), 9);
}

// A small square with the mark it may carry and its caption after it.
report::Label* marcaGuia3(report::Band* b, qreal x, qreal y, const QString& legenda)
{
    b->add<report::Shape>(QRectF(px(x), px(y), px(12), px(12)));
    report::Label* m = rotuloGuia3(b, x + 2, y, 10, QString(), 8, report::Bold);
    rotuloGuia3(b, x + 16, y, 110, legenda);
    return m;
}

report::Label* textoGuia3(report::Band* b, qreal y, qreal w)
{
    report::Label* l = rotuloGuia3(b, 0, y, w, QString(), 9);
    l->wordWrap = true;
    l->autoStretch = true;
    return l;
}

QString textoPuroGuia3(const db::Field& f)
{
    if (f.isNull())
        return {};
    const QVariant v = f.value();
    const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    return richtext::plainTextOfRtf(bytes).trimmed();
}

QString dataGuia3(const db::Field& f) { return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy")); }

const QStringList kTitulosGuia3 = {QStringLiteral("GUIA DE AUTORIZAÇÃO PARA INTERNAMENTO"),
                              QStringLiteral("GUIA DE SOLICITAÇÃO DE PRORROGAÇÃO"),
                              QStringLiteral("GUIA DE AUTORIZACAO P/ EXAME DIAGNÓSTICO"),
                              QStringLiteral("GUIA DE AUTORIZACAO P/ TERAPIAS"),
                              QStringLiteral("GUIA DE AUTORIZACAO P/ CONSULTA ESPECIALISTA")};

}  // namespace

TGuiaAutoriza3& TGuiaAutoriza3::Instancia(TDados& dados)
{
    static TGuiaAutoriza3* mantido = nullptr;
    if (!mantido) {
        mantido = new TGuiaAutoriza3(dados);
        // Kept for the run; it reads the data module's connections, so it goes with it.
        QObject::connect(&dados, &QObject::destroyed, [] {
            delete mantido;
            mantido = nullptr;
        });
    }
    return *mantido;
}

TGuiaAutoriza3::TGuiaAutoriza3(TDados& dados) : d(dados)
{
    title = kTitulosGuia3.first();
    printIfEmpty = true;
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    db::Database* banco = d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    Solicitacao = new db::DataSet(banco, tr);
    Solicitacao->sql().setLines(
        {QStringLiteral("SELECT SolicitaGuia.*, PACIENTE.A_NOME, PACIENTE.MATRICULA AS PAC_MATRICULA, "
                        "PACIENTE.CONVENIO AS PAC_CONVENIO, PACIENTE.NASC, PACIENTE.SEXO, CONVENIO.A_NOME AS NOMECONVENIO"),
         QStringLiteral("FROM SOLICITAGUIA SolicitaGuia LEFT JOIN PACIENTE ON PACIENTE.CODIGOPAC = SolicitaGuia.CODIGOPAC"),
         QStringLiteral("LEFT JOIN CONVENIO ON CONVENIO.CONVENIO = SolicitaGuia.CONVENIO"),
         QStringLiteral("WHERE SolicitaGuia.NUMERO = :NUMERO")});
    Solicitacao2 = new db::DataSet(banco, tr);
    Solicitacao2->sql().setLines(
        {QStringLiteral("SELECT I.INDICE, I.QUANTIDADE, I.CODIGOAMB, I.PROCEDIMENTO, I.SENHA, I.PRESENHA, I.AUTORIZADOR"),
         QStringLiteral("FROM SOLICITAGUIA2 I JOIN SOLICITAGUIA SolicitaGuia ON SolicitaGuia.NUMERO = I.CODIGOCPS2"),
         QStringLiteral("JOIN SERVICOS ON SERVICOS.CODIGOSERV = I.CODIGOSERV"), QString(), QString(),
         QStringLiteral("WHERE I.CODIGOCPS2 = :NUMERO"), QString(), QStringLiteral("ORDER BY I.INDICE")});

    // Title: logo, title, number, plan and the requester block.
    Titulo = addBand(report::BandType::Title, px(120));
    Titulo->name = QStringLiteral("Titulo");
    Logo = Titulo->add<report::Picture>(QRectF(0, 0, px(110), px(60)));
    Logo->stretch = true;
    Logo->keepRatio = true;
    w_Titulo = rotuloGuia3(Titulo, 120, 4, w - 240, title, 11, report::Bold);
    w_Titulo->alignment = Qt::AlignHCenter;
    w_Numero = rotuloGuia3(Titulo, w - 110, 4, 110, QString(), 11, report::Bold);
    w_Numero->alignment = Qt::AlignRight;
    w_Convenio = rotuloGuia3(Titulo, 120, 26, w - 240, QString(), 10, report::Bold);
    w_Convenio->alignment = Qt::AlignHCenter;
    QRLabel44 = rotuloGuia3(Titulo, 120, 46, w - 120, QString(), 9, report::Bold);
    QRLabel45 = rotuloGuia3(Titulo, 120, 60, w - 120, QString());
    QRLabel46 = rotuloGuia3(Titulo, 120, 73, w - 120, QString());
    QRLabel47 = rotuloGuia3(Titulo, 120, 86, w - 120, QString());
    QRLabel48 = rotuloGuia3(Titulo, 120, 99, (w - 120) / 2, QString());
    QRLabel49 = rotuloGuia3(Titulo, 120 + (w - 120) / 2, 99, (w - 120) / 2, QString());
    Titulo->beforePrint = [this](report::Band&, bool&) { TituloBeforePrint(); };

    ChildBand1 = Titulo->addChild(px(110));
    ChildBand1->name = QStringLiteral("ChildBand1");
    w_Nome = caixaGuia3(ChildBand1, 0, 0, w - 260, QStringLiteral("Nome do Segurado"));
    w_Matricula = caixaGuia3(ChildBand1, w - 260, 0, 160, QStringLiteral("Código de Identificação do Segurado"));
    w_Nasc = caixaGuia3(ChildBand1, w - 100, 0, 100, QStringLiteral("Data Nascimento"));
    w_MedicoSol = caixaGuia3(ChildBand1, 0, 36, w - 320, QStringLiteral("Redoda Responsável"));
    w_Cremeb = caixaGuia3(ChildBand1, w - 320, 36, 120, QStringLiteral("CRM do Médico Solic. e/ou CNPJ"));
    w_Fax = caixaGuia3(ChildBand1, w - 200, 36, 100, QStringLiteral("Nº Fax para Retorno"));
    w_Data = caixaGuia3(ChildBand1, w - 100, 36, 100, QStringLiteral("Data da Solicitação"));
    const QStringList tipos = {QStringLiteral("Internação"), QStringLiteral("Prorrogação"),
                               QStringLiteral("Exame Diagnostico"), QStringLiteral("Terapias"),
                               QStringLiteral("Consulta Especialista")};
    for (int i = 0; i < tipos.size(); ++i)
        w_Tipo << marcaGuia3(ChildBand1, i * (w / 5), 80, tipos.at(i));

    BandaInternamento = Titulo->addChild(px(44));
    BandaInternamento->name = QStringLiteral("BandaInternamento");
    rotuloGuia3(BandaInternamento, 0, 2, 140, QStringLiteral("Tipo de Internação"), 8, report::Bold);
    const QStringList clinicas = {QStringLiteral("Clinica"), QStringLiteral("Cirurgica"), QStringLiteral("Obstetricia"),
                                  QStringLiteral("Pediatria")};
    for (int i = 0; i < clinicas.size(); ++i)
        w_Tipo1 << marcaGuia3(BandaInternamento, 140 + i * 100, 2, clinicas.at(i));
    rotuloGuia3(BandaInternamento, 0, 24, 110, QStringLiteral("Diaria(s) prevista(s)"));
    w_Diarias = rotuloGuia3(BandaInternamento, 112, 24, 40, QString(), 8, report::Bold);
    w_SubTipo = rotuloGuia3(BandaInternamento, 160, 24, 80, QString(), 8, report::Bold);
    QRLabelLeito = rotuloGuia3(BandaInternamento, 250, 24, 40, QStringLiteral("Leito"));
    w_Leito = rotuloGuia3(BandaInternamento, 292, 24, w - 292, QString(), 8, report::Bold);

    QRBand1 = Titulo->addChild(px(120));
    QRBand1->name = QStringLiteral("QRBand1");
    rotuloGuia3(QRBand1, 0, 2, 50, QStringLiteral("CID-10:"), 8, report::Bold);
    w_Cid = rotuloGuia3(QRBand1, 52, 2, 60, QString(), 9);
    w_Cid10 = rotuloGuia3(QRBand1, 120, 2, w - 120, QString(), 9);
    QRLabelHistorico = rotuloGuia3(QRBand1, 0, 20, w, QStringLiteral("Histórico Patológico Atual"), 9, report::Bold);
    w_Historico = textoGuia3(QRBand1, 36, w);
    rotuloGuia3(QRBand1, 0, 56, w, QStringLiteral("Principais Resultados de Provas Diagnósticas"), 9, report::Bold);
    w_ProvaDiag = textoGuia3(QRBand1, 72, w);
    Colunas = Titulo->addChild(px(18));
    report::Band* colunas = Colunas;
    colunas->name = QStringLiteral("Colunas");
    rotuloGuia3(colunas, 0, 2, 300, QStringLiteral("Codigo dos Procedimento(s)"), 8, report::Bold);
    rotuloGuia3(colunas, w - 280, 2, 40, QStringLiteral("Quant."), 8, report::Bold);
    rotuloGuia3(colunas, w - 230, 2, 70, QStringLiteral("Senha"), 8, report::Bold);
    rotuloGuia3(colunas, w - 155, 2, 70, QStringLiteral("Pré-Senha"), 8, report::Bold);
    rotuloGuia3(colunas, w - 80, 2, 80, QStringLiteral("Autorizador"), 8, report::Bold);
    colunas->beforePrint = [this](report::Band&, bool& imprime) { imprime = !relatorio_ && itensPorLinha_; };

    QRSubDetail1 = addBand(report::BandType::Detail, px(16));
    QRSubDetail1->name = QStringLiteral("QRSubDetail1");
    report::Label* codigo = rotuloGuia3(QRSubDetail1, 0, 1, 70, QString());
    report::Label* nome = rotuloGuia3(QRSubDetail1, 72, 1, w - 356, QString());
    report::Label* quantidade = rotuloGuia3(QRSubDetail1, w - 280, 1, 40, QString());
    report::Label* senha = rotuloGuia3(QRSubDetail1, w - 230, 1, 70, QString());
    report::Label* presenha = rotuloGuia3(QRSubDetail1, w - 155, 1, 70, QString());
    report::Label* autorizador = rotuloGuia3(QRSubDetail1, w - 80, 1, 80, QString());
    needData = [=, this](report::Report&) {
        const int i = detailNumber();
        if (relatorio_ || !itensPorLinha_ || i >= int(itens_.size()))
            return false;
        const Item& it = itens_.at(i);
        codigo->caption = it.codigo;
        nome->caption = it.nome;
        quantidade->caption = it.quantidade;
        senha->caption = it.senha;
        presenha->caption = it.presenha;
        autorizador->caption = it.autorizador;
        return true;
    };

    Sumario = addBand(report::BandType::Summary, px(170));
    Sumario->name = QStringLiteral("Sumario");
    w_Local = caixaGuia3(Sumario, 0, 10, w / 2 - 100, QStringLiteral("Local"));
    w_DataSumario = caixaGuia3(Sumario, w / 2 - 100, 10, 100, QStringLiteral("Data"));
    Assinatura = Sumario->add<report::Picture>(QRectF(px(20), px(50), px(w / 2 - 60), px(70)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    Sumario->add<report::Shape>(QRectF(px(20), px(122), px(w / 2 - 60), px(1)), report::ShapeType::HorizontalLine);
    rotuloGuia3(Sumario, 20, 124, w / 2 - 60, QStringLiteral("Assinatura e Carimbo"))->alignment = Qt::AlignHCenter;
    const qreal xc = w / 2 + 10;
    Sumario->add<report::Shape>(QRectF(px(xc), px(10), px(w - xc), px(150)));
    rotuloGuia3(Sumario, xc + 4, 12, w - xc - 8, QStringLiteral("Uso Exclusivo do Convênio"), 9, report::Bold)->alignment =
        Qt::AlignHCenter;
    rotuloGuia3(Sumario, xc + 4, 36, w - xc - 8, QStringLiteral("Código(s) Autorizado(s)"));
    rotuloGuia3(Sumario, xc + 4, 90, (w - xc) / 2, QStringLiteral("Data"));
    rotuloGuia3(Sumario, xc + 4 + (w - xc) / 2, 90, (w - xc) / 2 - 8, QStringLiteral("Diárias"));
    rotuloGuia3(Sumario, xc + 4, 130, w - xc - 8, QStringLiteral("Ass/Carimbo Consultória Técnica"));

    w_Rodape = addBand(report::BandType::PageFooter, px(16));
    w_Rodape->name = QStringLiteral("w_Rodape");
    w_Hora = rotuloGuia3(w_Rodape, 0, 2, 120, QString(), 7);
    w_Pagina = rotuloGuia3(w_Rodape, 130, 2, 80, QString(), 7);
    w_Usuario = rotuloGuia3(w_Rodape, 220, 2, 200, QString(), 7);
    w_Formulario = rotuloGuia3(w_Rodape, w - 120, 2, 120, QStringLiteral("GuiaAutoriza3_"), 7);
    w_Formulario->alignment = Qt::AlignRight;
    w_Rodape->beforePrint = [this](report::Band&, bool&) {
        w_Pagina->caption = QStringLiteral("Página: %1").arg(pageNumber());
    };
}

TGuiaAutoriza3::~TGuiaAutoriza3()
{
    delete Solicitacao2;
    delete Solicitacao;
}

void TGuiaAutoriza3::Solicita(int numero) { Solicitacao->param(QStringLiteral("NUMERO")).setValue(numero); }

void TGuiaAutoriza3::SoItensComAutorizacao(bool somente)
{
    QStringList linhas = Solicitacao2->sql().lines();
    linhas[6] = somente ? QStringLiteral(" AND ") + ExpressaoAutorizacaoItem(QStringLiteral("I"),
                                                                              QStringLiteral("SolicitaGuia.CONVENIO")) +
                              QStringLiteral(" = 'S'")
                        : QString();
    Solicitacao2->sql().setLines(linhas);
}

void TGuiaAutoriza3::ModoRelatorio(bool relatorio)
{
    QRSubDetail1->height = relatorio ? 0 : px(16);
    BandaInternamento->enabled = !relatorio;
    Sumario->enabled = !relatorio;
    w_Titulo->caption = relatorio ? QStringLiteral("RELATÓRIO MÉDICO") : kTitulosGuia3.first();
}

QString TGuiaAutoriza3::Leito(int atendimento, const QDateTime& momento)
{
    const LeitoMomento l = LeitoNoMomento(*d.conexoes().Fatura, d.conexoes().TransFatura, atendimento, momento);
    // No bed in force at the request's moment is an observation bed.
    if (!l.encontrado)
        return QStringLiteral("Leito de Observação");
    return l.nomeAla.trimmed() + QStringLiteral(",") + l.nomeLeito.trimmed();
}

void TGuiaAutoriza3::QuickRepBeforePrint()
{
    db::DataSet& s = *Solicitacao;
    relatorio_ = QRSubDetail1->height == 0;
    const QString tipo = s.field(QStringLiteral("TIPOGUIA")).asString().trimmed();
    const int n = tipo.toInt();
    if (relatorio_) {
        w_Titulo->caption = QStringLiteral("RELATÓRIO MÉDICO");
    } else {
        w_Titulo->caption = n >= 1 && n <= 5 ? kTitulosGuia3.at(n - 1) : QString();
    }
    for (int i = 0; i < w_Tipo.size(); ++i)
        w_Tipo.at(i)->caption = i + 1 == n ? QStringLiteral("X") : QString();
    w_Numero->caption = QStringLiteral("Nº ") + s.field(QStringLiteral("NUMERO")).asString();
    w_Convenio->caption = s.field(QStringLiteral("NOMECONVENIO")).asString().trimmed();

    // The request's own attendance decides the admission band and the bed.
    const QVariantMap cps = agenda::Linha(d, QStringLiteral("SELECT CODIGOCPS, CODIGOPLA FROM CPS1 WHERE CODIGOCPS = :C"),
                                          {{QStringLiteral("C"), s.field(QStringLiteral("CODIGOCPS")).value()}});
    const QString plano = cps.value(QStringLiteral("CODIGOPLA")).toString().trimmed();
    Sumario->enabled = !relatorio_;
    BandaInternamento->enabled = !relatorio_ && !(tipo >= QLatin1String("3") && plano <= QLatin1String("2"));
    const int clinica = s.field(QStringLiteral("TIPOINTERNACAO")).asInteger();
    for (int i = 0; i < w_Tipo1.size(); ++i)
        w_Tipo1.at(i)->caption = (clinica >= 1 && clinica <= 4 ? clinica - 1 : 0) == i ? QStringLiteral("x") : QString();
    w_Diarias->caption = s.field(QStringLiteral("DIARIAS")).asString();
    w_SubTipo->caption = s.field(QStringLiteral("SUBTIPO")).asString().trimmed() == QLatin1String("E")
                             ? QStringLiteral("Eletivo")
                             : QStringLiteral("Urgência");
    w_Leito->caption.clear();
    if (plano > QLatin1String("2")) {
        const QDate dia = s.field(QStringLiteral("A_DATA")).asDate();
        const QTime hora = s.field(QStringLiteral("A_HORA")).isNull()
                               ? QTime(23, 59, 59)
                               : s.field(QStringLiteral("A_HORA")).asDateTime().time();
        w_Leito->caption = Leito(cps.value(QStringLiteral("CODIGOCPS")).toInt(),
                                 QDateTime(dia, QTime(hora.hour(), hora.minute(), 59)));
    }

    w_Nome->caption = s.field(QStringLiteral("A_NOME")).asString().trimmed();
    w_Matricula->caption = s.field(QStringLiteral("MATRICULA")).asString().trimmed();
    w_Nasc->caption = dataGuia3(s.field(QStringLiteral("NASC")));
    w_Data->caption = dataGuia3(s.field(QStringLiteral("A_DATA")));
    w_DataSumario->caption = w_Data->caption;
    db::DataSet& empresa = *d.Empresas;
    const auto daEmpresa = [&empresa](const char* c) {
        return empresa.active() && !empresa.isEmpty() ? empresa.field(QString::fromLatin1(c)).asString().trimmed()
                                                      : QString();
    };
    w_Fax->caption = daEmpresa("FAX");
    w_Local->caption = daEmpresa("CIDADE");
    Logo->clear();
    if (empresa.active() && !empresa.isEmpty() && !empresa.field(QStringLiteral("LOGO")).isNull())
        Logo->loadFromData(empresa.field(QStringLiteral("LOGO")).value().toByteArray());

    // The requesting professional by the council number the request keeps.
    w_MedicoSol->caption.clear();
    w_Cremeb->caption.clear();
    bool numero = false;
    const qlonglong cremeb = s.field(QStringLiteral("MEDRESP")).asString().trimmed().toLongLong(&numero);
    if (numero) {
        const QVariantMap sol = agenda::Linha(
            d, QStringLiteral("SELECT FIRST 1 NOME, CREMEB, UF FROM MEDICOSOLICITANTE WHERE CREMEB = :C ORDER BY INDICE"),
            {{QStringLiteral("C"), cremeb}});
        if (!sol.isEmpty()) {
            w_MedicoSol->caption = sol.value(QStringLiteral("NOME")).toString().trimmed();
            w_Cremeb->caption = sol.value(QStringLiteral("CREMEB")).toString().trimmed() + QStringLiteral(" / ") +
                                sol.value(QStringLiteral("UF")).toString().trimmed();
        }
    }
    const QString cid = s.field(QStringLiteral("A_CID")).asString().trimmed();
    w_Cid->caption = cid;
    w_Cid10->caption = cid.isEmpty() ? QString()
                                     : agenda::Valor(d, QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :C"),
                                                     {{QStringLiteral("C"), cid}})
                                           .toString()
                                           .trimmed();
    w_Historico->caption = textoPuroGuia3(s.field(QStringLiteral("HISTORICO")));
    w_ProvaDiag->caption = textoPuroGuia3(s.field(QStringLiteral("PROVADIAG")));

    // The requester's own scanned signature.
    Assinatura->clear();
    if (w_Assinatura) {
        const QVariant medico =
            agenda::Valor(d, QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :C ORDER BY A_MEDICOS"),
                          {{QStringLiteral("C"), s.field(QStringLiteral("MEDRESP")).asString().trimmed()}});
        if (!medico.isNull() && SGBD)
            Assinatura->image = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico.toInt(),
                                                             kAssinaturaDigitalizada, "JPEG");
    }
    w_Usuario->caption = d.Vendedor && d.Vendedor->active() && !d.Vendedor->isEmpty()
                             ? d.Vendedor->field(QStringLiteral("A_NOME")).asString().trimmed()
                             : QString();
    w_Hora->caption = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm dd/MM/yyyy"));
}

void TGuiaAutoriza3::TituloBeforePrint()
{
    if (MudarEmpresa || !blocoSolicitante_)
        return;
    db::DataSet& e = *d.Empresas;
    const auto campo = [&e](const char* c) {
        return e.active() && !e.isEmpty() ? e.field(QString::fromLatin1(c)).asString().trimmed() : QString();
    };
    QRLabel44->caption = campo("RAZAOSOCIAL");
    QRLabel45->caption = campo("ENDERECO");
    QRLabel46->caption = campo("CIDADE");
    QRLabel47->caption = campo("EMAIL");
    QRLabel48->caption = campo("TELEFONE");
    QRLabel49->caption = campo("CNPJ");
}

bool TGuiaAutoriza3::Prepara()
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
        itens_ << Item{Solicitacao2->field(QStringLiteral("CODIGOAMB")).asString().trimmed(),
                       Solicitacao2->field(QStringLiteral("PROCEDIMENTO")).asString().trimmed(),
                       Solicitacao2->field(QStringLiteral("QUANTIDADE")).asString(),
                       Solicitacao2->field(QStringLiteral("SENHA")).asString().trimmed(),
                       Solicitacao2->field(QStringLiteral("PRESENHA")).asString().trimmed(),
                       Solicitacao2->field(QStringLiteral("AUTORIZADOR")).asString().trimmed()};
    QuickRepBeforePrint();
    render();
    // What was printed is in the document; the queries close after each print.
    Solicitacao2->close();
    Solicitacao->close();
    return true;
}

void TGuiaAutoriza3::Visualiza()
{
    if (Prepara())
        report::previewDocument(document(), previewMinimizeButton);
}

void TGuiaAutoriza3::Imprime()
{
    if (Prepara())
        print();
}

bool TGuiaAutoriza3::ExportaPdf(const QString& arquivo)
{
    if (!Prepara())
        return false;
    return ExportaPDF(*this, arquivo);
}
