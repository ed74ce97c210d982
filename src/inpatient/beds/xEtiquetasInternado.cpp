/*
 * Turns one inpatient's data into label text for three kinds of printer; it returns strings and
 * sends nothing. The three builders share no state and differ in how the quantity becomes output:
 * Texto pairs labels on rows, EPL2 stacks them in one image, and ZPL repeats a complete format. A
 * quantity of 0 or less yields no label, though Texto still writes its closing line and EPL2 its
 * opening and closing commands.
 */
#include "inpatient/beds/xEtiquetasInternado.h"

#include <QStringList>

#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "platform/devices/ImpressoraEtiqueta.h"

namespace {
namespace WS_UNIDADE {

const QString kFimLinha = QStringLiteral("\r\n");

QString limpo(const QString& valor, devices::LinguagemEtiqueta linguagem)
{
    return devices::PortaEtiqueta::limpaValor(valor, linguagem);
}

QString dataCurta(const QDate& data)
{
    // An invalid date becomes an empty text, so the label keeps its line with the value left
    // blank.
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

namespace EtiquetasInternado {

QString Acomodacao(const QString& tipo)
{
    // Blanks around the code are ignored, so "2 " also gives APTO. With an unknown code the bed
    // line in Texto has nothing after its hyphen.
    const QString t = tipo.trimmed();
    if (t == QLatin1String("1"))
        return QStringLiteral("ENF");
    if (t == QLatin1String("2"))
        return QStringLiteral("APTO");
    if (t == QLatin1String("3"))
        return QStringLiteral("UTI");
    return {};
}

QString Texto(const DadosEtiquetaInternado& d, int quantidade, const QString& idade)
{
    namespace x = WS_UNIDADE;
    // Cleaning comes before the cuts below, so each limit counts characters that are really
    // printed.
    const auto v = [](const QString& s) { return x::limpo(s, devices::LinguagemEtiqueta::Texto); };
    const QString nome = v(d.nome).left(38);
    const QString leito = v(d.leito).left(33) + QLatin1Char('-') + Acomodacao(d.tipo);
    const QString convenio = v(d.convenio).left(20);
    const QString data = x::dataCurta(d.internacao);
    const QString codigo = v(d.codigocps).left(9);
    const QString medico = v(d.medico).left(27);

    // Each caption is six characters long, so the values line up. The bed's field is 29 wide and
    // the others 30, which is why its gap is one blank wider: 6 + 29 + 2 and 6 + 30 + 1 both put
    // the right label 37 characters in.
    const QString esquerda[5] = {
        QStringLiteral("Nome.:") + CompletaDireita(nome, 30),
        QStringLiteral("Leito:") + CompletaDireita(leito, 29),
        QStringLiteral("Data.:") + CompletaDireita(data + QStringLiteral("  CPS.:") + codigo, 30),
        QStringLiteral("Conv.:") + CompletaDireita(convenio + QStringLiteral(" Idade:") + v(idade), 30),
        QStringLiteral("Dr(a):") + CompletaDireita(medico, 30),
    };
    // The right label is the left one behind a one-blank gap (two before the bed).
    const auto direita = [&](int i) { return (i == 1 ? QStringLiteral("  ") : QStringLiteral(" ")) + esquerda[i]; };

    QString saida;
    // Each pass uses up two labels: a quantity of 5 runs with 5, 3 and 1 left, and the last row
    // gets no right half.
    for (int restantes = quantidade; restantes > 0; restantes -= 2) {
        const bool par = restantes >= 2;
        for (int i = 0; i < 5; ++i)
            saida += esquerda[i] + (par ? direita(i) : QString()) + x::kFimLinha;
        saida += QStringLiteral(" ") + x::kFimLinha;
    }
    saida += QChar(26) + x::kFimLinha;
    return saida;
}

QString EPL2(const DadosEtiquetaInternado& d, int quantidade)
{
    namespace x = WS_UNIDADE;
    const auto v = [](const QString& s) { return x::limpo(s, devices::LinguagemEtiqueta::EPL2); };
    const QString aspas = QStringLiteral("\"");
    // N clears the printer's image buffer and must come before any drawing, or remains of an
    // earlier label could print too.
    QStringList comandos{QStringLiteral("N")};
    // The number is the line's distance in dots from the top of its label. The age is worked out
    // from the admission and birth dates, not from today.
    const struct {
        int deslocamento;
        QString rotulo, valor;
    } linhas[] = {
        {85, QStringLiteral("Prontuario:"), v(d.codigocps)},
        {115, QStringLiteral("Paciente..:"), v(d.nome).left(25)},
        {145, QStringLiteral("Convenio..:"), v(d.convenio).left(25)},
        {175, QStringLiteral("Prof. ....:"), v(d.medico).left(25)},
        {205, QStringLiteral("Data Nasc.:"), x::dataCurta(d.nascimento)},
        {235, QStringLiteral("Idade.....:"), IdadeExtenso(d.internacao, d.nascimento)},
        {265, QStringLiteral("*** INTERNACAO ***"), QString()},
    };
    for (int i = 0; i < quantidade; ++i) {
        // The third label (i = 2) starts at 660, so its patient line lands at 660 + 115 = 775.
        const int y = 330 * i;
        // The bars are 80 dots high and end just above the first text line at 85. The position is
        // filled in before the code is appended, so a percent sign in the value cannot be taken
        // for a placeholder.
        comandos << QStringLiteral("B200,%1,0,1,2,8,80,N,").arg(y) + aspas + v(d.codigocps) + aspas;
        for (const auto& l : linhas) {
            // The closing caption is recognised by its offset, so moving it means changing 265
            // here and in the table. It is drawn at triple size, the rest at double.
            const QString escala = l.deslocamento == 265 ? QStringLiteral(",0,1,3,3,N,") : QStringLiteral(",0,1,2,2,N,");
            comandos << QStringLiteral("A38,") + QString::number(y + l.deslocamento) + escala + aspas + l.rotulo +
                            l.valor + aspas;
        }
    }
    // One copy is enough because the buffer already holds all the labels.
    comandos << QStringLiteral("P1");
    QString saida;
    for (const QString& c : comandos)
        saida += c + x::kFimLinha + x::kFimLinha;
    return saida;
}

QString ZPL(const DadosEtiquetaInternado& d, int quantidade)
{
    namespace x = WS_UNIDADE;
    const auto v = [](const QString& s) { return x::limpo(s, devices::LinguagemEtiqueta::ZPL); };
    const auto curta = [](const QDate& data) { return data.isValid() ? data.toString(QStringLiteral("dd/MM/yy")) : QString(); };
    // Built once, since all copies are identical; the loop below repeats it from ^XA to ^XZ for
    // each label.
    const QStringList etiqueta{
        QStringLiteral("^XA"),
        QStringLiteral("PQ1"),
        QStringLiteral("^LH40"),
        QStringLiteral("^FO40,14^BCN,50,Y,N,N^PQ^FD") + v(d.codigocps) + QStringLiteral("^FS"),
        QStringLiteral("^FO40,94^AD^FD") + v(d.nome) + QStringLiteral("^FS"),
        QStringLiteral("^FO40,130^AD^FDInternado:") + curta(d.internacao) + QStringLiteral(" Nasc: ") +
            curta(d.nascimento) + QStringLiteral("^FS"),
        QStringLiteral("^FO40,150^AD^FDMae:") + v(d.mae) + QStringLiteral("^FS"),
        QStringLiteral("^FO40,170^AD^FDCPF:") + v(d.cpf) + QStringLiteral("^FS"),
        QStringLiteral("^LL0"),
        QStringLiteral("^XZ"),
    };
    QString saida;
    for (int i = 0; i < quantidade; ++i)
        for (const QString& linha : etiqueta)
            saida += linha + x::kFimLinha;
    return saida;
}

}  // namespace EtiquetasInternado
