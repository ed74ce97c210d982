/*
 * Gathers the prescriptions of one attendance in memory, then prints them in one run. Carrega
 * fills prescricoes_ and flattens their items into linhas_, where a Linha names a prescription and
 * one of its items; the row cursor is built over that list and atual_. Group expressions and band
 * handlers find the current row through atual_, so both vectors must stay unchanged while the
 * report is rendered. The free functions at the end keep one report object between prints and
 * release it on request.
 */
#include "printing/prescriptions/xRelPrescricaoRetratoVarias.h"

#include <QSet>
#include <memory>

#include "core/xRotinasDatas.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "data/xRubricaProfissional.h"
#include "printing/xCursorLinhas.h"
#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

const char* const kColunasQX[] = {"QX1", "QX2", "QX3", "QX4", "QX5", "QX6", "QX7", "QX8", "QX9", "QX10", "QX11", "QX12"};

QStringList legendaPrescricao(const QList<QVariantMap>& itens)
{
    QStringList legenda;
    QSet<int> listados;
    for (const QVariantMap& i : itens)
        for (const char* c : kColunasQX) {
            const QVariant v = i.value(QString::fromLatin1(c));
            if (v.isNull() || listados.contains(v.toInt()))
                continue;
            listados.insert(v.toInt());
            const QVariantMap u = LinhaFicha(QStringLiteral("SELECT A_NOME, MATRICULA FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                             {{QStringLiteral("CODIGO"), v}});
            legenda << QString::number(v.toInt()) + QStringLiteral(" - ") + u.value(QStringLiteral("A_NOME")).toString() +
                           QStringLiteral(" COREN: ") + u.value(QStringLiteral("MATRICULA")).toString();
        }
    return legenda;
}

}  // namespace WS_UNIDADE
}  // namespace

// Tries the sources in turn. The prescription's own hour counts only from 0 to 23; "24" or "07:00"
// is passed over in favour of the parameter or the ini value. Those two are wrapped into the day
// instead, so 26 gives 2.
int InicioPrescricao(const QVariant& horaInicio)
{
    bool ok = false;
    const int propria = horaInicio.isNull() ? -1 : horaInicio.toString().trimmed().toInt(&ok);
    if (ok && propria >= 0 && propria <= 23)
        return propria;
    // A filled parameter wins over the ini value even when it is not a number, in which case the
    // result is 10.
    const QString parametro = ParametroFicha("inicioprescricao").trimmed();
    const QString hora = !parametro.isEmpty() ? parametro
                         : IniConfig          ? IniConfig->readString(QStringLiteral("prescricao"), QStringLiteral("inicio"),
                                                                      QStringLiteral("10"))
                                                    .trimmed()
                                              : QStringLiteral("10");
    const int valor = hora.toInt(&ok);
    // The remainder of a negative number is negative in C++, hence the added 24: -3 % 24 is -3,
    // and (-3 + 24) % 24 is 21.
    return ok ? ((valor % 24) + 24) % 24 : 10;
}

// Expects `inicio` from 0 to 23, the range InicioPrescricao returns. From 10, the eighth caption
// is (10 + 14) % 24 = 0, padded to "00", and the twelfth is (10 + 22) % 24 = 8, shown as "08".
QStringList HorasPrescricao(int inicio)
{
    QStringList r;
    for (int i = 0; i < 12; ++i)
        r << QString::number((inicio + 2 * i) % 24).rightJustified(2, QLatin1Char('0'));
    return r;
}

TRelPrescricaoRetratoVarias::TRelPrescricaoRetratoVarias()
{
    using report::px;
    title = QStringLiteral("Prescrição Médica");
    page.setPaper(report::Paper::A4);
    previewMinimizeButton = false;
    printIfEmpty = false;
    // Width in layout pixels. The TextoFicha calls take pixel positions, while a QRectF given to
    // add needs px() to turn them into page units; mixing the two misplaces a field.
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, title, false);
    cabecalho.circulo->enabled = false;

    // The key is the position in prescricoes_, so it changes with each prescription. Once atual_
    // has reached the size of linhas_ there is no row to read, hence the empty QVariant.
    auto* grupo = addGroup(px(150), [this] {
        return atual_ < linhas_.size() ? QVariant(qulonglong(linhas_.at(atual_).prescricao)) : QVariant();
    });
    grupo->name = QStringLiteral("Prescricao");
    grupo->forceNewPage = true;
    const CamposFicha::Linha linhas[] = {
        {0, 0, 65, 80, "Prescrição:", "A_NOTAMED"}, {200, 0, 30, 120, "Data:", "DATAHORA"},
        {0, 16, 60, 80, "Prontuário", "CODIGOCPS"}, {150, 16, 35, 300, "Nome:", "A_NOME"},
        {0, 30, 60, 250, "Ala/Leito:", "LEITO"},   {330, 30, 55, 250, "Convênio:", "CONVENIO"},
        {0, 44, 30, 80, "Nasc:", "NASC"},         {150, 44, 35, 60, "Idade:", "IDADE"},
    };
    campos.campos(grupo, linhas);
    TextoFicha(grupo, 0, 60, 200, QStringLiteral("Atendimento Médico:"), 8, report::Bold);
    evolucao = grupo->add<report::RichText>(QRectF(0, px(74), px(w), px(16)));
    evolucao->autoStretch = true;
    // Rest line and column titles are child bands of the header, so they follow the evolution
    // however far it stretches.
    report::Band* descanso = grupo->addChild(px(16));
    repouso = TextoFicha(descanso, 0, 0, w, QString());
    repouso->name = QStringLiteral("REPOUSO");
    report::Band* grade = descanso->addChild(px(18));
    TextoFicha(grade, 0, 2, 300, QStringLiteral("Descrição"), 8, report::Bold);
    const qreal coluna = 28, inicioGrade = w - 12 * coluna;
    for (int i = 0; i < 12; ++i) {
        horas[size_t(i)] = TextoFicha(grade, inicioGrade + i * coluna, 2, coluna, QString(), 8, report::Bold);
        horas[size_t(i)]->alignment = Qt::AlignHCenter;
        horas[size_t(i)]->name = QStringLiteral("Hora%1").arg(i + 1);
    }

    // The prescription's index is part of the key: a kind that ends one prescription and opens the
    // next changes from "0|X" to "1|X" and gets its heading again. Items of one kind must come
    // together, or the heading repeats within a prescription.
    auto* porTipo = addGroup(px(16), [this] {
        if (atual_ >= linhas_.size() || linhas_.at(atual_).item < 0)
            return QVariant();
        const Linha& l = linhas_.at(atual_);
        return QVariant(QString::number(l.prescricao) + QLatin1Char('|') +
                        prescricoes_.at(l.prescricao).itens.at(l.item).value(QStringLiteral("TIPO")).toString());
    });
    porTipo->name = QStringLiteral("Tipo");
    tipo = TextoFicha(porTipo, 0, 1, w, QString(), 8, report::Bold);
    porTipo->beforePrint = [this](report::Band&, bool& imprime) {
        imprime = atual_ < linhas_.size() && linhas_.at(atual_).item >= 0;
        if (imprime)
            tipo->caption = atual().itens.at(linhas_.at(atual_).item).value(QStringLiteral("TIPO")).toString();
    };

    report::Band* item = addBand(report::BandType::Detail, px(16));
    item->name = QStringLiteral("Item");
    descricao = TextoFicha(item, 0, 1, inicioGrade - 4, QString());
    descricao->wordWrap = true;
    descricao->autoStretch = true;
    for (int i = 0; i < 12; ++i) {
        codigos[size_t(i)] = TextoFicha(item, inicioGrade + i * coluna, 1, coluna, QString(), 7);
        codigos[size_t(i)]->alignment = Qt::AlignHCenter;
    }
    // A row with item -1 prints neither kind heading nor detail; it exists so that the group
    // header and footer of a prescription without items still come out. The test must precede
    // itens.at, which has no element -1.
    item->beforePrint = [this](report::Band&, bool& imprime) {
        imprime = atual_ < linhas_.size() && linhas_.at(atual_).item >= 0;
        if (!imprime)
            return;
        const QVariantMap& i = atual().itens.at(linhas_.at(atual_).item);
        descricao->caption = i.value(QStringLiteral("DESCRICAO")).toString();
        for (int c = 0; c < 12; ++c) {
            const QVariant v = i.value(QString::fromLatin1(WS_UNIDADE::kColunasQX[c]));
            codigos[size_t(c)]->caption = v.isNull() ? QString() : QString::number(v.toInt());
        }
    };

    // The footer has no handler of its own. Its signature, names and legend are set when the group
    // starts, while atual_ points at this prescription, so they do not depend on where the cursor
    // stands when the footer prints.
    report::Band* fim = grupo->addFooter(px(110));
    fim->name = QStringLiteral("Assinatura");
    Assinatura = fim->add<report::Picture>(QRectF(px(20), px(4), px(240), px(50)));
    Assinatura->stretch = Assinatura->keepRatio = true;
    fim->add<report::Shape>(QRectF(px(20), px(56), px(240), px(2)), report::ShapeType::HorizontalLine);
    w_Medico = TextoFicha(fim, 20, 60, 240, QString(), 9, report::Bold);
    w_Medico->alignment = Qt::AlignHCenter;
    w_Cremeb = TextoFicha(fim, 20, 74, 240, QString());
    w_Cremeb->alignment = Qt::AlignHCenter;
    ListaEnfermagem = fim->add<report::Memo>(QRectF(px(w - 380), px(4), px(380), px(14)));
    ListaEnfermagem->name = QStringLiteral("ListaEnfermagem");
    ListaEnfermagem->autoStretch = true;
    ListaEnfermagem->font = report::font(QStringLiteral("Courier New"), 7);

    // The prescription's own captions, before its group prints.
    grupo->beforePrint = [this](report::Band&, bool& imprime) {
        imprime = atual_ < linhas_.size();
        if (!imprime)
            return;
        const PrescricaoImpressa& p = atual();
        const auto v = [&p](const char* c) { return ValorFicha(p.nota.value(QString::fromLatin1(c))); };
        campos.limpa();
        campos.poe(QStringLiteral("A_NOTAMED"), v("A_NOTAMED"));
        campos.poe(QStringLiteral("DATAHORA"),
                   p.nota.value(QStringLiteral("DATAHORA")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        campos.poe(QStringLiteral("CODIGOCPS"), v("CODIGOCPS"));
        campos.poe(QStringLiteral("A_NOME"), v("A_NOME"));
        campos.poe(QStringLiteral("LEITO"), p.leito);
        campos.poe(QStringLiteral("CONVENIO"), v("NOMECONVENIO"));
        campos.poe(QStringLiteral("NASC"), v("NASC"));
        const QVariant nasc = p.nota.value(QStringLiteral("NASC"));
        // Age is counted at A_DATAFAT and not at the day of printing, so a later reprint shows the
        // same figure.
        campos.poe(QStringLiteral("IDADE"), QString::number(IdadeAnos(p.nota.value(QStringLiteral("A_DATAFAT")).toDate(),
                                                                      nasc.isNull() ? QDate() : nasc.toDate())));
        // The evolution may arrive as bytes or as text; text is turned into UTF-8 bytes for
        // setContent. A null has to empty the field, or the former prescription's note would
        // remain.
        const QVariant e = p.nota.value(QStringLiteral("EVOLUCAO"));
        if (e.isNull())
            evolucao->setPlainText(QString());
        else
            evolucao->setContent(e.typeId() == QMetaType::QByteArray ? e.toByteArray() : e.toString().toUtf8());
        repouso->caption = v("REPOUSO");
        const QStringList h = HorasPrescricao(p.inicio);
        for (int i = 0; i < 12; ++i)
            horas[size_t(i)]->caption = h.at(i);
        ListaEnfermagem->lines = p.legenda.isEmpty()
                                     ? QStringList()
                                     : QStringList{QStringLiteral("Cód. Aprazador"), QString(53, QLatin1Char('-'))} + p.legenda;
        w_Medico->caption = v("NOMEMEDICO");
        w_Cremeb->caption = v("A_CREMEB") + QStringLiteral("/") + v("UFCREMEB");
        // Cleared first, because the lookup is skipped without an image connection or with
        // A_MEDICOS at 0, and the former prescriber's signature would then stand above another
        // name.
        Assinatura->clear();
        const int medico = p.nota.value(QStringLiteral("A_MEDICOS")).toInt();
        if (SGBD && SGBD->Imagens && medico > 0)
            Assinatura->image = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, kRubricaDigitalizada);
        Assinatura->enabled = !Assinatura->image.isNull();
    };
    rodape = CriaRodapeFicha(*this, QStringLiteral("RelPrescricaoRetratoVarias"));
}

// Expects codigocps to be set. Returns false when no prescription could be loaded; header, footer
// and cursor then stay as they were, so the report must not be printed after a false result.
bool TRelPrescricaoRetratoVarias::Carrega()
{
    namespace x = WS_UNIDADE;
    prescricoes_.clear();
    linhas_.clear();
    for (const QVariantMap& m : LinhasFicha(QStringLiteral("SELECT A_NOTAMED, DATAHORA FROM NOTAMED WHERE CODIGOCPS = :CODIGOCPS "
                                                           "AND IMPRESSO = 'S' ORDER BY DATAHORA, A_NOTAMED"),
                                            {{QStringLiteral("CODIGOCPS"), codigocps}})) {
        PrescricaoImpressa p;
        p.nota = LinhaFicha(QStringLiteral("SELECT NOTAMED.A_NOTAMED, NOTAMED.DATAHORA, NOTAMED.A_MEDICOS, NOTAMED.CODIGOCPS, "
                                           "NOTAMED.EVOLUCAO, NOTAMED.REPOUSO, NOTAMED.HORAINICIO, CPS1.A_DATAFAT, "
                                           "CPS1.CODIGOPLA, CPS1.CONVENIO, CONVENIO.A_NOME AS NOMECONVENIO, PACIENTE.A_NOME, "
                                           "PACIENTE.NASC, MEDICOS.A_NOME AS NOMEMEDICO, MEDICOS.A_CREMEB, MEDICOS.UFCREMEB "
                                           "FROM NOTAMED INNER JOIN MEDICOS ON (NOTAMED.A_MEDICOS = MEDICOS.A_MEDICOS) "
                                           "INNER JOIN CPS1 ON (NOTAMED.CODIGOCPS = CPS1.CODIGOCPS) "
                                           "INNER JOIN PACIENTE ON (CPS1.CODIGOPAC = PACIENTE.CODIGOPAC) "
                                           "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO) "
                                           "WHERE NOTAMED.A_NOTAMED = :A_NOTAMED"),
                            {{QStringLiteral("A_NOTAMED"), m.value(QStringLiteral("A_NOTAMED"))}});
        // The inner joins give no row when the prescriber, attendance or patient is absent, and
        // the prescription is then left out. The plan is a left join, so its absence costs just
        // the name.
        if (p.nota.isEmpty())
            continue;
        p.itens = LinhasFicha(QStringLiteral("SELECT TIPO, DESCRICAO, QX1, QX2, QX3, QX4, QX5, QX6, QX7, QX8, QX9, QX10, QX11, "
                                             "QX12 FROM PRESCRICAO(:A_NOTAMED)"),
                              {{QStringLiteral("A_NOTAMED"), m.value(QStringLiteral("A_NOTAMED"))}});
        p.legenda = x::legendaPrescricao(p.itens);
        p.inicio = InicioPrescricao(p.nota.value(QStringLiteral("HORAINICIO")));
        // The bed in effect when the prescription was written.
        if (p.nota.value(QStringLiteral("CODIGOPLA")).toString().trimmed() == QLatin1String("2")) {
            p.leito = QStringLiteral("Emergência");
        } else if (Dados && Dados->conexoes().Fatura) {
            const LeitoMomento l = LeitoNoMomento(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, codigocps,
                                                  p.nota.value(QStringLiteral("DATAHORA")).toDateTime());
            if (l.encontrado)
                p.leito = l.nomeAla + QStringLiteral(",") + l.nomeLeito;
        }
        // Taken before push_back, so it is the position p is about to get. Three items in the
        // first prescription and none in the second give the rows (0,0), (0,1), (0,2) and (1,-1).
        const std::size_t indice = prescricoes_.size();
        if (p.itens.isEmpty())
            linhas_.push_back({indice, -1});
        for (int i = 0; i < p.itens.size(); ++i)
            linhas_.push_back({indice, i});
        prescricoes_.push_back(std::move(p));
    }
    if (prescricoes_.empty())
        return false;
    PreencheCabecalhoFicha(cabecalho, LeDadosFicha(codigocps), true);
    const QColor cor = CorRelatorioFicha(LeDadosFicha(codigocps));
    if (cor.isValid())
        rodape.banda->color = cor;
    rodape.atendente->caption = UsuarioFicha(Dados ? QVariant(Dados->UsuarioLogado()) : QVariant());
    // Back to the first row before the cursor is built; a reused report would otherwise begin with
    // the position left by its last run.
    atual_ = 0;
    setRows(std::make_unique<CursorDeLinhas<Linha>>(linhas_, atual_));
    return true;
}

bool TRelPrescricaoRetratoVarias::Prepara()
{
    return RenderizaSe(Carrega());
}

namespace {
namespace WS_UNIDADE {

// Returns the owning pointer by reference, so the print function can fill it and the release
// function can empty it. It is null until the first print.
std::unique_ptr<TRelPrescricaoRetratoVarias>& relatorioPrescricoes()
{
    static std::unique_ptr<TRelPrescricaoRetratoVarias> r;
    return r;
}

}  // namespace WS_UNIDADE
}  // namespace

// codigocps must be set before Carrega, which uses it in its queries. The report survives this
// call and is loaded anew by the next one.
void ImprimePrescricaoRetratoVarias(int codigocps, bool direto)
{
    auto& r = WS_UNIDADE::relatorioPrescricoes();
    if (!r)
        r = std::make_unique<TRelPrescricaoRetratoVarias>();
    r->codigocps = codigocps;
    if (r->Carrega())
        SaidaFichaAtendimento().ficha(*r, direto);
}

// Destroys the kept report now rather than at program exit; the next print builds a new one. With
// none kept, this does nothing.
void LiberaPrescricaoRetratoVarias()
{
    WS_UNIDADE::relatorioPrescricoes().reset();
}
