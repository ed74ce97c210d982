/*
 * Builds and fills a printed A4 request for the procedures ordered in one attendance. The
 * constructor lays out the bands once and installs the callbacks that walk the pedidos list;
 * Prepara then empties the labels, runs the queries, refills pedidos and renders. A caller sets
 * NUMCPS, NotaMed, Tipo, MedRespon and Assinatura beforehand, since Prepara reads them on every
 * call. The group and detail callbacks find their row through one shared index that needData
 * moves, so the list must not change while rendering.
 */
#include "consultation/documents/xExames.h"

#include <QDateTime>

#include "printing/prescriptions/xDadosReceita.h"
#include "printing/documents/xLinhasImpresso.h"
#include "core/globalpac.h"
#include "core/xRecursoVersao.h"
#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"


// The letter is trimmed before the lookup, so a padded "E " still finds its title; the match is
// case-sensitive, and "e" gives an empty string.
QString TituloGrupoExames(const QString& tipo)
{
    static const QMap<QString, QString> titulos = {
        {QStringLiteral("A"), QStringLiteral("Aparelhos Especiais (Eletro)")},
        {QStringLiteral("B"), QStringLiteral("Consultas Especialista")},
        {QStringLiteral("C"), QStringLiteral("Procedimentos Especiais")},
        {QStringLiteral("E"), QStringLiteral("Exame Laboratório")},
        {QStringLiteral("H"), QStringLiteral("Honorário Médico")},
        {QStringLiteral("M"), QStringLiteral("Mamografia")},
        {QStringLiteral("N"), QStringLiteral("Nebulização")},
        {QStringLiteral("O"), QStringLiteral("Hemoterapia")},
        {QStringLiteral("P"), QStringLiteral("Exames Especiais")},
        {QStringLiteral("Q"), QStringLiteral("Tomografia/Resonância")},
        {QStringLiteral("R"), QStringLiteral("Raio-X")},
        {QStringLiteral("S"), QStringLiteral("Fisioterapia")},
        {QStringLiteral("U"), QStringLiteral("Ultrasom")}};
    return titulos.value(tipo.trimmed());
}

// The fraction is dropped and the number padded on the left: 1234 becomes "000000001234". A number
// of more than twelve digits is kept whole, because rightJustified does not cut unless asked to.
QString CodigoBarrasExames(double numcps)
{
    return QString::number(qint64(numcps)).rightJustified(12, QLatin1Char('0'));
}

TExames::TExames(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    // The usable width counted in px units, so positions can be worked out as plain numbers and
    // converted once, at the label, with px().
    const qreal w = page.contentWidth() / px(1);
    report::Band* cab = addBand(report::BandType::PageHeader, px(210));
    cab->name = QStringLiteral("Cabecalho");
    Logo = cab->add<report::Picture>(QRectF(0, 0, px(100), px(100)));
    Logo->stretch = Logo->keepRatio = true;
    empresa = impresso::criaRotulosEmpresa(*cab, QRectF(px(110), 0, px(w - 290), px(100)), 12);
    report::Label* titulo = cab->addLabel(QRectF(0, px(104), px(w), px(22)), QStringLiteral("Solicitação de Exames, Procedimentos"));
    titulo->font = report::font(QStringLiteral("Arial"), 13, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    Numero = cab->addLabel(QRectF(px(w - 170), 0, px(170), px(20)), QString());
    Numero->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    Numero->alignment = Qt::AlignHCenter;
    CodigoBarras = cab->add<report::Barcode>(QRectF(px(w - 170), px(24), px(170), px(50)), report::Symbology::Code128);
    CodigoBarras->name = QStringLiteral("CodigoBarras");
    // One row per heading value: position, caption width, value width, caption and key. The value
    // starts where the caption ends, so {170, 130, 70, 380} puts "Nome" at 170 and its value at
    // 240. The key is how Prepara finds the label in Valores, so a renamed key must change there
    // too.
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } campos[] = {{0, 130, 80, 80, "Cod. Paciente:", "CODIGOPAC"}, {170, 130, 70, 380, "Nome.......:", "A_NOME"},
                  {0, 146, 80, 80, "Dt Nasc....:", "NASC"},         {170, 146, 40, 60, "Idade:", "IDADE"},
                  {280, 146, 70, 250, "Convênio...:", "CONVENIO"},   {0, 162, 40, 80, "CID..:", "A_CID"},
                  {170, 162, 75, 300, "Responsável:", "SEGURADO"},   {0, 178, 40, 400, "Mãe:", "MAE"}};
    for (const auto& c : campos) {
        cab->addLabel(QRectF(px(c.x), px(c.y), px(c.wl), px(14)), QString::fromUtf8(c.legenda));
        report::Label* v = cab->addLabel(QRectF(px(c.x + c.wl), px(c.y), px(c.wv), px(14)), QString());
        v->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        v->name = QString::fromLatin1(c.nome);
        Valores.insert(v->name, v);
    }
    cab->addLabel(QRectF(0, px(194), px(90), px(14)), QStringLiteral("Codigo"))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    cab->addLabel(QRectF(px(100), px(194), px(400), px(14)), QStringLiteral("Descrição do Procedimento"))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);

    // One group a procedure type, one band an order.
    auto atual = std::make_shared<int>(-1);
    // The index is held by a shared_ptr because the callbacks outlive this constructor and must
    // all see the same position. Before the first order it is -1, and the range check then yields
    // an empty key instead of reading outside the list.
    report::GroupBand* grupo = addGroup(px(20), [this, atual] {
        return *atual >= 0 && *atual < int(pedidos.size()) ? QVariant(pedidos.at(*atual).tipo) : QVariant();
    });
    grupo->name = QStringLiteral("GrupoTipo");
    TituloGrupo = grupo->addLabel(QRectF(0, px(2), px(w), px(16)), QString());
    TituloGrupo->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    grupo->beforePrint = [this, atual](report::Band&, bool&) {
        TituloGrupo->caption = *atual >= 0 && *atual < int(pedidos.size()) ? TituloGrupoExames(pedidos.at(*atual).tipo) : QString();
    };
    report::Band* det = addBand(report::BandType::Detail, px(20));
    report::Label* codigo = det->addLabel(QRectF(0, px(2), px(95), px(14)), QString());
    report::Label* nome = det->addLabel(QRectF(px(100), px(2), px(w - 100), px(14)), QString());
    report::Label* justificativa = det->addLabel(QRectF(px(100), px(18), px(w - 100), px(33)), QString());
    justificativa->wordWrap = true;
    justificativa->autoStretch = true;
    justificativa->font = report::font(QStringLiteral("Arial"), 7);
    // The justification label occupies 18 to 51, so the band is 53 high when there is one and 20
    // when there is none. Both the height and the enabled flag are set for every order, or one
    // order's setting would carry over to the next.
    det->beforePrint = [this, atual, codigo, nome, justificativa](report::Band& b, bool&) {
        const Pedido& p = pedidos.at(*atual);
        codigo->caption = p.codigo;
        nome->caption = p.nome;
        justificativa->caption = p.justificativa;
        justificativa->enabled = !p.justificativa.isEmpty();
        b.height = px(p.justificativa.isEmpty() ? 20 : 53);
    };
    // Advances the index before each detail. With two orders it moves from -1 to 0, then to 1, and
    // the third call returns false leaving it at 1, still a valid row. The reset while no detail
    // has been counted lets the same report be rendered again from the first order.
    needData = [this, atual](report::Report&) {
        if (detailNumber() == 0)
            *atual = -1;
        if (*atual + 1 >= int(pedidos.size()))
            return false;
        ++*atual;
        return true;
    };

    report::Band* rodape = addBand(report::BandType::PageFooter, px(110));
    rodape->name = QStringLiteral("Rodape");
    // The signature picture fills the 50 px above the rule, centred on the page: 200 wide from w /
    // 2 - 100, over a 300 wide rule from w / 2 - 150.
    ImagemAssinatura = rodape->add<report::Picture>(QRectF(px(w / 2 - 100), 0, px(200), px(50)));
    ImagemAssinatura->stretch = ImagemAssinatura->keepRatio = true;
    rodape->add<report::Shape>(QRectF(px(w / 2 - 150), px(50), px(300), px(4)), report::ShapeType::HorizontalLine);
    Medico = rodape->addLabel(QRectF(px(w / 2 - 150), px(56), px(300), px(14)), QString());
    Conselho = rodape->addLabel(QRectF(px(w / 2 - 150), px(70), px(300), px(14)), QString());
    for (report::Label* l : {Medico, Conselho})
        l->alignment = Qt::AlignHCenter;
    Horario = rodape->addLabel(QRectF(0, px(86), px(120), px(10)), QString());
    Data = rodape->addLabel(QRectF(px(125), px(86), px(100), px(10)), QString());
    Pagina = rodape->addLabel(QRectF(px(230), px(86), px(80), px(10)), QString());
    rodape->addLabel(QRectF(px(320), px(86), px(60), px(10)), QStringLiteral("xExames"));
    Sistema1 = rodape->addLabel(QRectF(0, px(96), px(w), px(7)), QString());
    Sistema2 = rodape->addLabel(QRectF(0, px(103), px(w), px(7)), QString());
    for (report::Label* l : {Horario, Data, Pagina, Sistema1, Sistema2})
        l->font = report::font(QStringLiteral("Arial"), 6);
    impresso::numeraPaginas(*rodape, Pagina);
}

// The old contents are cleared before the attendance is looked up, so a false return leaves the
// fields blank and the list empty, with nothing rendered. On success every caption and order is in
// place before render() runs.
bool TExames::Prepara()
{
    // Needed because the report object can be prepared again: the age is written only for a valid
    // birth date and the signer only when found, so earlier values would otherwise remain.
    for (report::Label* l : std::as_const(Valores))
        l->caption.clear();
    pedidos.clear();
    ImagemAssinatura->clear();
    Medico->caption.clear();
    Conselho->caption.clear();
    const int cps = int(NUMCPS);
    // The left joins keep the attendance even when its patient or plan row does not exist; only a
    // missing CPS1 row ends the print.
    const QList<QVariantMap> atendimento = impresso::linhasImpresso(
        dados_,
        QStringLiteral("SELECT C.CODIGOCPS, C.CODIGOPAC, C.A_CID, C.A_DATAFAT, P.A_NOME, P.NASC, P.SEGURADO, P.MAE, "
                       "V.A_NOME AS CONVENIO FROM CPS1 C LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                       "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) WHERE C.CODIGOCPS = :C"),
        {{QStringLiteral("C"), cps}});
    if (atendimento.isEmpty())
        return false;
    const QVariantMap& a = atendimento.first();
    // Each name serves both as a column of the query and as a key of Valores, and must exist in
    // both. IDADE is left out because it is computed below.
    for (const char* c : {"CODIGOPAC", "A_NOME", "NASC", "CONVENIO", "A_CID", "SEGURADO", "MAE"})
        Valores[QString::fromLatin1(c)]->caption = impresso::textoImpresso(a, c);
    // The age is counted at the attendance's A_DATAFAT, not today, so a later reprint shows the
    // same age.
    const QDate nasc = a.value(QStringLiteral("NASC")).toDate();
    if (nasc.isValid())
        Valores[QStringLiteral("IDADE")]->caption = QString::number(globalpac::IdadeAnos(a.value(QStringLiteral("A_DATAFAT")).toDate(), nasc));
    Numero->caption = QString::number(cps);
    CodigoBarras->text = CodigoBarrasExames(NUMCPS);
    impresso::carregaLogoEmpresa(dados_, Logo);
    impresso::preencheRotulosEmpresa(empresa, impresso::linhasEmpresa(dados_));
    // The orders: of one prescription when given, of one type unless "T".
    QString sql = QStringLiteral("SELECT CPS6.CODIGOCPS6, CPS6.QTDE, S.A_NOME, S.A_TIPO, "
                                 "COALESCE(NULLIF(TRIM(S.GRUPOSUS), ''), '00') || S.A_CODAMB AS CODIGOPROCEDIMENTO, "
                                 "CPS6.JUSTIFICATIVA FROM CPS6 INNER JOIN SERVICOS S ON (S.CODIGOSERV = CPS6.CODIGOSERV) "
                                 "WHERE CPS6.CODIGOCPS6 = :CODIGOCPS");
    // Each optional condition adds its text and its bound value together, so the statement and the
    // map stay in step. In the base query a null service group is replaced by "00" ahead of
    // A_CODAMB: code 1234 prints as "001234". The inner join leaves out orders whose service is
    // not in SERVICOS.
    QVariantMap parametros{{QStringLiteral("CODIGOCPS"), cps}};
    if (NotaMed > 0) {
        sql += QStringLiteral(" AND CPS6.PRESCRICAO = :PRESCRICAO");
        parametros.insert(QStringLiteral("PRESCRICAO"), qint64(NotaMed));
    }
    // Only "T" lifts the filter; any other content, even a blank, is compared with A_TIPO.
    if (Tipo.trimmed() != QLatin1String("T")) {
        sql += QStringLiteral(" AND S.A_TIPO = :TIPO");
        parametros.insert(QStringLiteral("TIPO"), Tipo.trimmed());
    }
    // Sorting by type comes first because the group key is taken from the current order: orders of
    // one type must be adjacent to share one heading. SEQUENCIA then orders them within the type.
    sql += QStringLiteral(" ORDER BY S.A_TIPO, CPS6.SEQUENCIA");
    for (const QVariantMap& l : impresso::linhasImpresso(dados_, sql, parametros))
        pedidos.append({impresso::textoImpresso(l, "A_TIPO"), impresso::textoImpresso(l, "CODIGOPROCEDIMENTO"), impresso::textoImpresso(l, "A_NOME"),
                        impresso::textoImpresso(l, "JUSTIFICATIVA")});
    // The signer.
    bool ok = false;
    // MedRespon is text; when it is not a positive whole number, or no such professional exists,
    // the name and council lines stay blank and the sheet is still rendered.
    const int medico = MedRespon.trimmed().toInt(&ok);
    if (ok && medico > 0) {
        const QList<QVariantMap> m = impresso::linhasImpresso(
            dados_, QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"), {{QStringLiteral("M"), medico}});
        if (!m.isEmpty()) {
            Medico->caption = impresso::textoImpresso(m.first(), "A_NOME");
            Conselho->caption = QStringLiteral("CRM: ") + impresso::textoImpresso(m.first(), "A_CREMEB") + QStringLiteral(" / ") +
                                impresso::textoImpresso(m.first(), "UFCREMEB");
        }
    }
    if (!Assinatura.isEmpty())
        ImagemAssinatura->loadFromData(Assinatura);
    // The clock is read once, so time and date belong to the same instant even around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    Horario->caption = QStringLiteral("Horário: ") + agora.time().toString(QStringLiteral("hh:mm:ss"));
    Data->caption = QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    Sistema1->caption = RecursoVersao::Valor(QStringLiteral("Productname")).value_or(QString());
    Sistema2->caption = RecursoVersao::Valor(QStringLiteral("LegalCopyright")).value_or(QString());
    render();
    return true;
}
