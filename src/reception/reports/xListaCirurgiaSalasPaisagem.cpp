/*
 * Builds the landscape list of surgeries by room and day, with accommodation, current bed,
 * reservation marks and a coloured status mark. Cirurgias supplies the rows, and the detail band's
 * beforePrint fills the labels that need a look-up, a parameter or a translated code. Those labels
 * are shared by all rows, so every one is written or cleared for each surgery. DefineCondicao must
 * be called before printing, since it sets both the query's condition and the type title in the
 * heading.
 */
#include "reception/reports/xListaCirurgiaSalasPaisagem.h"

#include <QPainter>

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "reception/marcacaocirurgica.h"
#include "reception/reports/xCirurgiasSalasComum.h"

// Blank and unknown codes differ: "" or " " gives "Sem definição", while a code such as "4" gives
// an empty text.
QString AcomodacaoCirurgia(const QString& tipoacom)
{
    const QString t = tipoacom.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Sem definição");
    if (t == QLatin1String("1"))
        return QStringLiteral("Enfermaria");
    if (t == QLatin1String("2"))
        return QStringLiteral("Apartamento");
    if (t == QLatin1String("3"))
        return QStringLiteral("UTI");
    return {};
}

// Here, unlike in AcomodacaoCirurgia, a blank and an unknown code both give the "undefined" text.
QString TipoCirurgiaTexto(const QString& tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("1"))
        return QStringLiteral("Centro Cirúrgio");
    if (t == QLatin1String("2"))
        return QStringLiteral("Ambulatório");
    return QStringLiteral("Sem Definição");
}

namespace {
namespace WS_UNIDADE {

// In millimetres; the last column title starts at 228 and is 49 wide, which adds up to 277.
constexpr qreal kLargura = 277;

// The marks beside the suspended states ("2-Suspensas", "6-Suspensas NP").
QImage marcaSuspensa(const QColor& cor)
{
    // The image starts out transparent so that only the disc shows: 14 pixels across, with a
    // margin of one pixel on each side.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setBrush(cor);
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    return img;
}

}  // namespace WS_UNIDADE
}  // namespace

TListaCirurgiaSalasPaisagem::TListaCirurgiaSalasPaisagem()
{
    namespace u = WS_UNIDADE;
    title = QStringLiteral("ListaCirurgiaSalasPaisagem");
    PaginaCirurgias(*this, true);
    Cirurgias.reset(CriaCirurgiasSalas(*Dados, "Cirurgias"));
    setDataSet(Cirurgias.get());
    db::DataSet* c = Cirurgias.get();

    // The last argument asks for the type title, whose label DefineCondicao later writes through
    // W_TIPOS.
    const CabecalhoCirurgias cab =
        CriaCabecalhoCirurgias(*this, u::kLargura, QStringLiteral(" Listagem de Cirurgias por Sala "), true);
    w_DataInicial = cab.w_DataInicial;
    w_DataFinal = cab.w_DataFinal;
    W_TIPOS = cab.W_TIPOS;

    Titulos = addBand(report::BandType::ColumnHeader, 5);
    // The positions and widths are repeated by the fields of the detail band; change both
    // together.
    TitulosCirurgias(*Titulos, {{0, 8, "Ord"},    {8, 28, "Redoda"}, {36, 10, "Hora"},  {46, 28, "Convênio"},
                   {74, 56, "Nome do Paciente"}, {130, 18, "Prontuário"}, {148, 30, "OPME"}, {178, 14, "CPS"},
                   {192, 12, "Status"}, {204, 12, "Fim"}, {216, 12, "Porte"}, {228, 49, "Acomodação"}});

    GruposSalaEDiaCirurgias(*this, c);

    report::Band* d = addBand(report::BandType::Detail, 26);
    const auto dado = [&](qreal x, qreal y, qreal w, const char* campo, const QString& mascara = {}) {
        return d->add<report::DataText>(QRectF(x, y, w, 4), c, QString::fromLatin1(campo), mascara);
    };
    w_Ordem = d->addLabel(QRectF(0, 0, 8, 4), QString());
    dado(8, 0, 28, "NOMEMEDICO");
    dado(36, 0, 10, "HORA", QStringLiteral("hh:nn"));
    dado(46, 0, 28, "NOMECONVENIO");
    dado(74, 0, 56, "PACIENTE");
    dado(130, 0, 18, "CODIGOPAC");
    dado(148, 0, 30, "OPE");
    w_Atendimento = d->addLabel(QRectF(178, 0, 14, 4), QString());
    dado(192, 0, 12, "FEITO");
    dado(204, 0, 12, "HORA2", QStringLiteral("hh:nn"));
    w_Porte = d->addLabel(QRectF(216, 0, 12, 4), QString());
    // The status mark sits at the right end of the "Acomodação" column and stays blank until a row
    // gives it an image.
    w_Status = d->add<report::Picture>(QRectF(266, 0, 5, 5));
    const char* const procs[] = {"Proced. 1 :", "2 :", "Proced. 3 :"};
    // Labels are used here instead of bound fields because code and name are joined into one text
    // at print time.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 5 + i * 4;
        RotuloCirurgias(*d, 8, y, 18, procs[i]);
        w_Proced[i] = d->addLabel(QRectF(26, y, 150, 4), QString());
    }
    RotuloCirurgias(*d, 8, 17, 10, "Obs :");
    dado(18, 17, 120, "OBSERVACAO");
    // The caption is kept in a member because its wording changes with a parameter at print time.
    RotuloLeito = RotuloCirurgias(*d, 178, 5, 16, "Leito :");
    w_Leito = d->addLabel(QRectF(194, 5, 40, 4), QString());
    RotuloCirurgias(*d, 178, 9, 18, "Anestesia :");
    dado(196, 9, 40, "ANESTESIA");
    w_Tipo = d->addLabel(QRectF(236, 5, 40, 4), QString());
    const char* const marcas[] = {"Reserva de Sangue", "Reserva de UTI", "Biopsia", "Arco Cirurgico"};
    // The four marks stand 34 mm apart, at 140, 174, 208 and 242. The last caption runs from 246
    // to 276, just inside the 277 mm width, so a fifth would not fit on this line.
    for (int i = 0; i < 4; ++i) {
        const qreal x = 140 + i * 34;
        w_Marca[i] = d->addLabel(QRectF(x, 21, 4, 4), QString());
        RotuloCirurgias(*d, x + 4, 21, 30, marcas[i]);
    }
    RotuloCirurgias(*d, 178, 13, 12, "Idade:");
    w_Idade = d->addLabel(QRectF(190, 13, 40, 4), QString());
    RotuloCirurgias(*d, 178, 17, 20, "Leito Atual:");
    w_LeitoAtual = d->addLabel(QRectF(198, 17, 78, 4), QString());
    d->beforePrint = [this](report::Band&, bool&) {
        db::DataSet& s = *Cirurgias;
        const auto campo = [&s](const char* nome) { return s.field(QString::fromLatin1(nome)).asString(); };
        w_Ordem->caption = QString::number(s.recNo());
        const int codigopac = s.field(QStringLiteral("CODIGOPAC")).asInteger();
        // One look-up gives both the attendance number and its type; the pair is used again at the
        // end of this closure to find the current bed.
        const auto [atendimento, tipo] = AtendimentoCirurgiaPaisagem(codigopac, s.field(QStringLiteral("DATA")).asDate());
        w_Atendimento->caption = QString::number(atendimento);
        QDate nasc;
        // The patient is fixed only for a positive code; otherwise the birth date stays null and
        // does not come from an earlier row's patient.
        if (codigopac > 0) {
            Dados->FixaPaciente(QString::number(codigopac));
            nasc = Dados->Paciente->field(QStringLiteral("NASC")).asDate();
        }
        w_Idade->caption = IdadeExtenso(QDate::currentDate(), nasc);
        // The columns must stay in the order of the captions in `marcas`, since both are matched
        // by index. Only an exact "S" prints an X, and any other value clears the mark of the
        // previous row.
        const char* const colunas[] = {"RESERVASANGUE", "RESERVAUTI", "BIOPSIACONG", "ARCOC"};
        for (int i = 0; i < 4; ++i)
            w_Marca[i]->caption = campo(colunas[i]) == QLatin1String("S") ? QStringLiteral("X") : QString();
        // The loop below skips procedures that are not booked, so the texts of the previous
        // surgery would remain if they were not cleared first.
        w_Porte->caption.clear();
        for (report::Label* l : w_Proced)
            l->caption.clear();
        for (int i = 0; i < 3; ++i) {
            // The key columns have no suffix for the first procedure, while the code and name
            // columns count from 0: CODIGOPROC goes with CODAMB0 and NOMEPROC0, CODIGOPROC1 with
            // CODAMB1 and NOMEPROC1.
            const QString sufixo = i == 0 ? QString() : QString::number(i);
            if (s.field(QStringLiteral("CODIGOPROC") + sufixo).isNull())
                continue;
            w_Proced[i]->caption = campo(qPrintable(QStringLiteral("CODAMB%1").arg(i))) + QLatin1Char(' ') +
                                   campo(qPrintable(QStringLiteral("NOMEPROC%1").arg(i)));
            // The single "Porte" column shows the porte of the first procedure only.
            if (i == 0)
                w_Porte->caption = campo("PORTE0");
        }
        QString pessoal;
        BuscaParametro(QStringLiteral("LISTACIRURGSALAPERS"), pessoal);
        // With the parameter at "S" the line shows the booked bed under "Reserva:" and leaves out
        // the surgery type; otherwise it shows the kind of accommodation and the type.
        const bool reserva = pessoal == QLatin1String("S");
        RotuloLeito->caption = reserva ? QStringLiteral("Reserva:") : QStringLiteral("Leito :");
        w_Leito->caption = reserva ? campo("NOMELEITO") : AcomodacaoCirurgia(campo("TIPOACOM"));
        w_Tipo->caption = reserva ? QString() : TipoCirurgiaTexto(campo("TIPOCIRURGIA"));
        const QString feito = campo("FEITO").trimmed();
        // The image is assigned for each row, so a state without a mark gets an empty image and
        // removes the disc of the row before.
        w_Status->image = feito == QLatin1String("2")   ? u::marcaSuspensa(Qt::red)
                          : feito == QLatin1String("6") ? u::marcaSuspensa(QColor(255, 140, 0))
                                                        : QImage();
        w_LeitoAtual->caption.clear();
        // Without an attendance the look-up gave {0, 0}, and type 0 falls under the "Emergência"
        // case of LeitoAtualCirurgia.
        w_LeitoAtual->caption = LeitoAtualCirurgia(atendimento, tipo);
    };

    report::Band* resumo = addBand(report::BandType::Summary, 10);
    RotuloCirurgias(*resumo, 0, 1, 34, "Status da Marcação:");
    resumo->addLabel(QRectF(0, 5, u::kLargura, 4),
                     QStringLiteral("0-Marcado 9-Já Chegou  A-Pronto para Atender 8-Realizadas  1-Suspensas  2-Obitos  "
                                    "3-Não Programadas -NP  4-Realizadas - NP  5-Suspensas - NP  6-Obitos - NP  7-Cancelada"))
        ->font = report::font(QStringLiteral("Arial"), 7);

    Rodape = CriaRodapeCirurgias(*this, u::kLargura, QStringLiteral("ListaCirurgiaSalasPaisagem"), true);

    // Runs at the start of each print: the colour is read again, and closing before opening makes
    // the query use the condition set last.
    beforePrint = [this](report::Report&, bool&) {
        Titulos->color = Rodape->color = CorListaCirurgias();
        Cirurgias->close();
        Cirurgias->open();
    };
    afterPrint = [this](report::Report&) { Cirurgias->close(); };
}

TListaCirurgiaSalasPaisagem::~TListaCirurgiaSalasPaisagem() = default;

// Besides the condition, the caller's title goes into the heading. The label was made by the
// constructor and is kept between prints, so it has to be rewritten for each request.
void TListaCirurgiaSalasPaisagem::DefineCondicao(const ImpressaoCirurgias& p)
{
    DefineCondicaoCirurgias(*Cirurgias, p);
    W_TIPOS->caption = p.titulo;
}
