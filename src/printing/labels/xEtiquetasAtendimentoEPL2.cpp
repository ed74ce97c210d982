// The EPL2 layouts of the attendance record: the standard attendance label and the
// laboratory tube and patient-file labels.
#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "printing/labels/xEtiquetaPorta.h"
#include "printing/labels/xEtiquetasAtendimento.h"
#include "printing/labels/xEtiquetasAtendimentoValores.h"

namespace {
namespace WS_UNIDADE {

// Turns an accommodation code into the short text of the bed line. Spaces around the code are
// ignored, so " 2 " gives "APTO", and an unknown code gives an empty string.
QString acomodacao(const QString& tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("1"))
        return QStringLiteral("ENF");
    if (t == QLatin1String("2"))
        return QStringLiteral("APTO");
    if (t == QLatin1String("3"))
        return QStringLiteral("UTI");
    return {};
}

}  // namespace WS_UNIDADE
}  // namespace

namespace EtiquetasAtendimento {

// Builds one standard label as a list of job lines. zebraInterna selects a separate 640-dot layout
// and returns at once, so semCodigoBarras and sufixoData have no effect on it; otherwise the
// 480-dot layout is built, with or without its bar code.
QStringList Padrao(const DadosEtiquetaAtendimento& d, const OpcoesEtiqueta& o, const OpcoesEtiquetaPadrao& p)
{
    namespace x = WS_UNIDADE;
    const QString chave = valores::chave(d);
    const QString data = valores::data(d.datafat);
    // Used by the 480-dot layout alone, and based on the attendance date; the other layout asks
    // valores::idade for an age at the current date in o.agora.
    const QString idadeExtenso = IdadeExtenso(d.datafat, d.nasc);
    if (p.zebraInterna) {
        // Plan code 3 prints the bed and its accommodation, any other the attendance type without
        // accents. Bed "12A" with type "2" passes "12A - APTO" to CompletaDireita; an unknown type
        // leaves "12A - ".
        const QString leito = d.codigopla == 3
                                  ? QStringLiteral("Leito:") +
                                        CompletaDireita(d.leito.left(33) + QStringLiteral(" - ") + x::acomodacao(d.tipoCps), 30)
                                  : QStringLiteral("Tipo:") + CompletaDireita(TiraAcentos(d.textoTipoAtende), 30);
        // The order matters to the printer: N clears the image buffer, so it must precede the
        // fields, and P1 prints what has been drawn, so it must come last.
        return {
            QStringLiteral("q640"),
            epl::comando(QStringLiteral("N")),
            epl::comando(QStringLiteral("B200,5,0,2,3,9,N,\"") + chave + QLatin1Char('"')),
            epl::texto(12, 65, 0, 3, QStringLiteral("Nome.:") + CompletaDireita(d.nome.left(40), 40)),
            epl::texto(12, 95, 0, 3, CompletaDireita(data + QStringLiteral("  CPS.:") + chave, 30)),
            epl::texto(12, 125, 0, 3, leito),
            epl::texto(12, 155, 0, 3,
                       QStringLiteral("Conv.:") +
                           CompletaDireita(d.convenioNome.left(20) + QStringLiteral(" Idade:") +
                                               valores::idade(o, o.agora.date(), d.nasc),
                                           30)),
            epl::texto(12, 185, 0, 3, QStringLiteral("Dr(a):") + CompletaDireita(d.nomeMedico, 30)),
            epl::comando(QStringLiteral("P1")),
        };
    }
    QStringList l{QStringLiteral("q480"), epl::comando(QStringLiteral("N"))};
    // The number printed after "Prontuario:" is the attendance code, codigocps, not the patient's
    // codigopac.
    const QString prontuario = QStringLiteral("Prontuario:") + FormataNumeroZeros(6, d.codigocps) + QStringLiteral(" Data: ") + data;
    // The professional's name, as the caption reads (the code was printed before).
    const QString profissional = QStringLiteral("Prof. ....:") + d.nomeMedico.left(25) + p.sufixoData;
    const QString nascimento = QStringLiteral("Data Nasc.:") + valores::data(d.nasc) + QStringLiteral(" Idade:") + idadeExtenso;
    // Without the bar code the rows move up, from a first line at 50 to one at 25, and use the
    // larger font 2. The texts are cut shorter to suit it: the patient's name to 28 characters
    // instead of 40, the plan name to 20 instead of uncut.
    if (!p.semCodigoBarras) {
        l << epl::barra(200, 5, 0, 1, 2, 8, 40, chave) << epl::texto(10, 50, 0, 1, prontuario)
          << epl::texto(10, 70, 0, 1, QStringLiteral("Paciente..:") + d.nome.left(40))
          << epl::texto(10, 90, 0, 1, QStringLiteral("Convenio..:") + d.convenioCodigo + QLatin1Char('-') + d.convenioNome)
          << epl::texto(10, 110, 0, 1, profissional) << epl::texto(10, 130, 0, 1, nascimento);
    } else {
        l << epl::texto(12, 25, 0, 2, prontuario) << epl::texto(12, 50, 0, 2, QStringLiteral("Paciente..:") + d.nome.left(28))
          << epl::texto(12, 75, 0, 2,
                        QStringLiteral("Convenio..:") + d.convenioCodigo + QLatin1Char('-') + d.convenioNome.left(20))
          << epl::texto(12, 95, 0, 2, profissional) << epl::texto(12, 115, 0, 2, nascimento);
    }
    l << epl::comando(QStringLiteral("P1"));
    return l;
}

// The vertical setting wins over the model. Comparison is exact, so "s" or "S " doesn't match, and
// the resulting 0 makes Laboratorio return no lines.
char ColunaBancada(const QString& etiqLabVertical, const QString& modelo)
{
    if (etiqLabVertical == QLatin1String("S"))
        return 'V';
    if (modelo == QLatin1String("S"))
        return 'S';
    if (modelo == QLatin1String("N"))
        return 'N';
    return 0;
}

QStringList Laboratorio(const DadosEtiquetaAtendimento& d, const OpcoesEtiquetaLab& l)
{
    // Added to the x of every field, so the whole label shifts together: with 10, the bar code at
    // 45 moves to 55.
    const int x0 = l.esquerda;
    const QString chave = valores::chave(d);
    const QString data = valores::data(l.coleta);
    const QString nome = d.nomeCps.left(32);
    const QString mat = d.matriculaCps;
    // Cuts the exam list by character count into rows of 28, 29 and 29, so an exam name may be
    // split and anything after the 86th character is not printed. A list of 40 characters gives
    // rows of 28 and 12 and an empty third one.
    const QString l1 = l.exames.mid(0, 28), l2 = l.exames.mid(28, 29), l3 = l.exames.mid(57, 29);
    QStringList s;
    switch (l.coluna) {
    // The two columns differ in one row: P prints the registration there, F sends an empty text.
    case 'P':
    case 'F':
        s << epl::barra(x0 + 45, 5, 0, 1, 2, 8, 50, chave)
          << epl::texto(x0 + 28, 67, 0, 2, QStringLiteral("CPS...:") + chave + QStringLiteral(" Data: ") + data)
          << epl::texto(x0 + 28, 94, 0, 2, nome)
          << epl::texto(x0 + 28, 121, 0, 2, l.coluna == 'P' ? QStringLiteral(" .....:") + mat : QString())
          << epl::texto(x0 + 28, 168, 0, 1, QStringLiteral("  ** Colocar na Ficha do Paciente **"));
        break;
    // Rotation 1 turns the fields by 90 degrees, so successive rows step down in x while y stays
    // at 20. The bar code is 50 high and starts at 270, which puts the next row at 220.
    case 'V':
        s << epl::texto(x0 + 290, 20, 1, 2, d.apelido + QLatin1Char(' ') + data) << epl::barra(x0 + 270, 20, 1, 1, 2, 8, 50, chave)
          << epl::texto(x0 + 220, 20, 1, 2, QStringLiteral("CPS...:") + chave) << epl::texto(x0 + 200, 20, 1, 1, nome)
          << epl::texto(x0 + 180, 20, 1, 2, QStringLiteral("Matric:") + mat) << epl::texto(x0 + 160, 20, 1, 1, l1)
          << epl::texto(x0 + 140, 20, 1, 1, l2) << epl::texto(x0 + 120, 20, 1, 1, l3);
        break;
    // The nip option changes the caption alone; the value after it is the registration either way.
    case 'S':
        s << epl::barra(x0 + 45, 5, 0, 1, 2, 8, 50, chave)
          << epl::texto(x0 + 28, 67, 0, 2, QStringLiteral("CPS...:") + chave + QStringLiteral(" Data:") + data)
          << epl::texto(x0 + 28, 94, 0, 2, nome)
          << epl::texto(x0 + 28, 121, 0, 2, (l.nip ? QStringLiteral("NIP.....:") : QStringLiteral("Matric..:")) + mat)
          << epl::texto(x0 + 28, 148, 0, 2, l1) << epl::texto(x0 + 28, 168, 0, 2, l2) << epl::texto(x0 + 28, 188, 0, 2, l3);
        break;
    // This model ignores the nip option and prints the "Matric..:" caption in both cases.
    case 'N':
        s << epl::barra(x0 + 45, 5, 0, 1, 2, 8, 50, chave)
          << epl::texto(x0 + 28, 5, 0, 2, QStringLiteral("CPS...:") + chave + QStringLiteral(" Data:") + data)
          << epl::texto(x0 + 28, 67, 0, 2, nome) << epl::texto(x0 + 28, 94, 0, 2, QStringLiteral("Matric..:") + mat)
          << epl::texto(x0 + 28, 121, 0, 2, l1) << epl::texto(x0 + 28, 148, 0, 2, l2) << epl::texto(x0 + 28, 188, 0, 2, l3);
        break;
    default:
        // A model no layout names sends no job (an empty label was printed).
        return {};
    }
    // Added after the switch, so that an unknown column has already returned an empty list and no
    // clear and print commands go out for a blank label.
    s.prepend(epl::comando(QStringLiteral("N")));
    // Prepended after N and therefore sent before it: the vertical job starts with Q78, then N,
    // the fields and P1.
    if (l.coluna == 'V')
        s.prepend(QStringLiteral("Q78"));
    s << epl::comando(QStringLiteral("P1"));
    return s;
}

}  // namespace EtiquetasAtendimento
