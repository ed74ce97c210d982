/*
 * Prints tube labels for the exams of the attendance current in CPS1. Prepara reads the exam rows
 * sorted by bench, LinhasPorBancada joins them into one text per bench, and the rendering takes
 * those texts one by one through needData, with proxima_ as its cursor. The other captions are set
 * once per print and repeat on each label.
 */
#include "printing/labels/xETIQUETAELGIN.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "printing/labels/xFormaEtiqueta.h"

TETIQUETAELGIN::TETIQUETAELGIN(TDados& dados) : dados_(dados)
{
    title = QStringLiteral("Exames para Tubo de Coleta");
    page.setCustomSize(50, 29.9);
    etiqueta::margens(page, 1, 1, 1, 1);
    printIfEmpty = false;
    // Without this reset a second rendering would find proxima_ at the end of the list and print
    // nothing.
    beforePrint = [this](report::Report&, bool&) { proxima_ = 0; };
    // Each call that returns true loads one label's text and moves on; with two labels the answers
    // are true, true, false.
    needData = [this](report::Report&) {
        if (proxima_ >= etiquetas_.size())
            return false;
        Exames->lines = QStringList{etiquetas_.at(proxima_++)};
        return true;
    };
    // One label fills the page, so each bench prints on a label of its own.
    report::Band& b = *addBand(report::BandType::Detail, 27.8);
    const QString arial = QStringLiteral("Arial");
    const auto r = [&](qreal x, qreal y, qreal w, const char* texto, const char* nome = nullptr) {
        return etiqueta::rotulo(b, QRectF(x, y, w, 3.6), QString::fromUtf8(texto), arial, 8, false, nome);
    };
    Apelido = r(0, 0, 48, "", "Apelido");
    Atendimento = r(0, 3.8, 14, "", "Atendimento");
    Nome = r(14, 3.8, 34, "", "Nome");
    Data = r(0, 7.6, 17, "", "Data");
    Hora = r(17, 7.6, 9, "", "Hora");
    r(27, 7.6, 9, "Sexo:");
    Sexo = r(36, 7.6, 12, "", "Sexo");
    r(0, 11.4, 9, "Nasc:");
    Nascimento = r(9, 11.4, 20, "", "Nascimento");
    Exames = b.add<report::Memo>(QRectF(0, 15.2, 48, 7.2));
    Exames->name = QStringLiteral("Exames");
    Exames->font = report::font(arial, 8);
}

// Starts a new text whenever the bench differs from the previous row's: (1, HEM), (1, PLA), (2,
// GLI) gives " HEM PLA" and " GLI", each with a leading space. Only neighbours are compared, so
// unsorted input would split a bench over several labels. The i == 0 test also makes sure last()
// has an element; empty input gives an empty list.
QStringList TETIQUETAELGIN::LinhasPorBancada(const std::vector<LinhaExame>& linhas)
{
    QStringList etiquetas;
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (i == 0 || linhas[i].bancada != linhas[i - 1].bancada)
            etiquetas << QString();
        etiquetas.last() += QStringLiteral(" ") + linhas[i].mnemonico;
    }
    return etiquetas;
}

const report::Document& TETIQUETAELGIN::Prepara()
{
    using namespace etiqueta;
    db::DataSet* c = dados_.CPS1;
    std::vector<LinhaExame> linhas;
    {
        db::Statement q(*dados_.conexoes().Fatura);
        // The LEFT JOIN keeps exams without a bench, which share a label under an empty bench, and
        // the ORDER BY is what LinhasPorBancada relies on. The values are read by position below,
        // 0 for the bench and 3 for the mnemonic, so the column order must hold.
        q.setSql(QStringLiteral("SELECT DISTINCT B.COD_BANCADA, C.GRUPOSUS || C.CODIGOAMB AS CODIGOAMB, C.QUANTIDADE, "
                                "S.LAB AS MNM, M.NOME FROM CPS2 C "
                                "INNER JOIN SERVICOS S ON (S.CODIGOSERV = C.CODIGOSERV) "
                                "LEFT JOIN BANCADAEXAME B ON (B.LAB = S.LAB) "
                                "LEFT JOIN MATCOLETA M ON (M.INDICE = S.MATCOLETA) "
                                "WHERE C.CODIGOCPS2 = :CPS AND S.A_TIPO = 'E' "
                                "ORDER BY B.COD_BANCADA ASC"));
        q.param(QStringLiteral("CPS")).setValue(texto(c, "CODIGOCPS").toInt());
        q.execute();
        while (q.next())
            linhas.push_back({q.value(0).toString(), q.value(3).toString().trimmed()});
    }
    // Comes before sex and birth date are read from Paciente.
    posicionaPaciente(dados_);
    etiquetas_ = LinhasPorBancada(linhas);
    db::DataSet* p = dados_.Paciente;
    Apelido->caption = texto(dados_.Empresas, "APELIDO");
    Atendimento->caption = texto(c, "CODIGOCPS");
    Nome->caption = texto(c, "A_NOME");
    Data->caption = data(c, "A_DATAFAT");
    Hora->caption = hora(c, "A_HORA");
    Sexo->caption = texto(p, "SEXO");
    Nascimento->caption = data(p, "NASC");
    return render();
}
