// The ZPL layouts of the attendance record: the Bematech and GT-420t patient labels and
// the laboratory bench labels. Names are sent whole.
#include "core/xRotinasTexto.h"
#include "printing/labels/xEtiquetasAtendimento.h"
#include "printing/labels/xEtiquetasAtendimentoValores.h"

namespace EtiquetasAtendimento {

// Copies are made by repeating the whole ten-line format, so a quantity of 3 returns 30 lines.
// Zero or less returns an empty list.
QStringList Bematech(const DadosEtiquetaAtendimento& d, int quantidade)
{
    using valores::zpl;
    const QString fs = QStringLiteral("^FS");
    // Each ^FO gives a field's position in dots and ^FD opens its data, which fs must close before
    // the next field. Record text goes through zpl(); the key and the dates are formatted by the
    // code itself and go in directly.
    const QStringList etiqueta{
        QStringLiteral("^XA"),
        QStringLiteral("PQ1"),
        QStringLiteral("^LH40"),
        QStringLiteral("^FO40,14^BCN,50,Y,N,N^PQ^FD") + valores::chave(d) + fs,
        QStringLiteral("^FO40,94^AE^FD") + zpl(d.nome) + fs,
        QStringLiteral("^FO40,130^AD^FDAtendimento em:") + valores::data(d.datafat) + QStringLiteral(" Nasc: ") +
            valores::data(d.nasc) + fs,
        QStringLiteral("^FO40,150^AD^FDMae:") + zpl(d.mae) + fs,
        QStringLiteral("^FO40,170^AD^FDCPF:") + zpl(d.cpf) + fs,
        QStringLiteral("^LL0"),
        QStringLiteral("^XZ"),
    };
    QStringList saida;
    for (int i = 0; i < quantidade; ++i)
        saida += etiqueta;
    return saida;
}

// Returns one label and takes no quantity, unlike Bematech. The key appears twice, as a Code 39
// barcode at the right and as text in the "Codigo:" row. The text rows from 100 to 250 are 25 dots
// apart, so a further row belongs at 275.
QStringList GT420t(const DadosEtiquetaAtendimento& d)
{
    using valores::zpl;
    const QString fs = QStringLiteral("^FS");
    const QString chave = valores::chave(d);
    return {
        QStringLiteral("^XA"),
        QStringLiteral("PQ1"),
        QStringLiteral("^LH10,10"),
        QStringLiteral("^FO550,20^B3N,,48^PQ^FD") + chave + fs,
        QStringLiteral("^FO30,20^AD^FD") + zpl(d.apelido) + fs,
        QStringLiteral("^FO30,100^AD^FDCodigo:") + chave + fs,
        QStringLiteral("^FO30,125^AD^FDPaciente:") + zpl(d.nome) + fs,
        QStringLiteral("^FO30,150^AD^FDConvenio:") + zpl(d.convenioNome) + fs,
        QStringLiteral("^FO30,175^AD^FDPlano:") + zpl(d.planoDescricao) + QStringLiteral("   Data Nasc.:") +
            valores::data(d.nasc) + fs,
        QStringLiteral("^FO30,200^AD^FDMatricula/CNS:") + zpl(d.matriculaCps) + QStringLiteral("   Val. da Carteira:") +
            valores::data(d.validade) + fs,
        QStringLiteral("^FO30,225^AD^FDProntuário:") + zpl(d.codigopacCps) + QStringLiteral("   Guia:") + zpl(d.guia) +
            QStringLiteral("  Admissao: ") + valores::data(d.datafat) + fs,
        QStringLiteral("^FO30,250^AD^FDNome da Mae:") + zpl(d.mae) + fs,
        QStringLiteral("^XZ"),
    };
}

// Makes one label per run of neighbouring exams with the same bench, so the caller must pass them
// grouped: benches A, A, B give two labels, while A, B, A give three. No exams give no jobs.
std::vector<QStringList> BancadasZPL(const DadosEtiquetaAtendimento& d, const std::vector<ExameBancada>& exames)
{
    using valores::zpl;
    const QString fs = QStringLiteral("^FS");
    const QString recuo = QStringLiteral("       ");
    std::vector<QStringList> jobs;
    // The outer loop has no step of its own. The inner one moves i, and its first test compares an
    // exam with its own bench, so each pass takes at least one.
    for (size_t i = 0; i < exames.size();) {
        const QString bancada = exames[i].bancada;
        QString lista;
        for (; i < exames.size() && exames[i].bancada == bancada; ++i)
            lista += QLatin1Char(' ') + zpl(exames[i].mnemonico);
        // The barcode joins the attendance key and the bench, so two benches of one attendance get
        // different codes. The list is printed in three slices of 40 characters, 120 in all: with
        // four-letter mnemonics and their leading blank that is eight per row, 24 per label. A
        // slice past the end of a short list is empty and leaves its row blank.
        jobs.push_back({
            QStringLiteral("^XA"),
            QStringLiteral("^LH90,10"),
            QStringLiteral("^FO172,5^A0N,25,25^FR^FD") + zpl(d.apelido) + fs,
            QStringLiteral("^FO170,30^BCN,60,Y,N,N^PQ^FD") + FormataNumeroZeros(10, d.codigocps) + zpl(bancada) + fs,
            QStringLiteral("^FO170,115^AB^FD") + zpl(d.nome) + fs,
            QStringLiteral("^FO172,135^AB^FDSexo:") + zpl(d.sexo) + QStringLiteral("  Nasc:") + valores::data(d.nasc) + fs,
            QStringLiteral("^FO172,155^AB^FDExames:") + lista.mid(0, 40) + fs,
            QStringLiteral("^FO172,175^AB^FD") + recuo + lista.mid(40, 40) + fs,
            QStringLiteral("^FO172,195^AB^FD") + recuo + lista.mid(80, 40) + fs,
            QStringLiteral("^XZ"),
        });
    }
    return jobs;
}

}  // namespace EtiquetasAtendimento
