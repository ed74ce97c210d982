/*
 * Prints an attendance account as a patient box, one detail line per service item and a closing
 * block. The constructor ties the row cursor to itens_ and atual_, and the detail band's
 * beforePrint copies the current row into the five labels of linha_. PreencheImpresso reloads the
 * items, rewinds atual_ and fills the named fields, so it has to run before rendering.
 */
#include "printing/sheets/xFicha_CPS5.h"

#include <QDate>

#include "core/xRotinasDatas.h"
#include "printing/xCursorLinhas.h"
#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TFicha_CPS5::TFicha_CPS5() : TImpressoAtendimento(QStringLiteral("Conta de Atendimento"), QString(), true, true)
{
    using report::px;
    const qreal w = largura();
    // The cursor works on these two members, so later prints refill itens_ in place without
    // setting the rows again.
    setRows(std::make_unique<CursorDeLinhas<QVariantMap>>(itens_, atual_));
    report::Band* pac = addBand(report::BandType::Title, px(62));
    pac->name = QStringLiteral("Paciente");
    CaixaFicha(pac, 0, 0, w, 58, QStringLiteral(" Paciente "));
    campos.campo(pac, 6, 12, 35, 300, QStringLiteral("Nome:"), QStringLiteral("NOME"));
    campos.campo(pac, w - 200, 12, 55, 90, QStringLiteral("Prontuário:"), QStringLiteral("CODIGOPAC"));
    campos.campo(pac, 6, 26, 30, 70, QStringLiteral("Nasc:"), QStringLiteral("NASC"));
    campos.campo(pac, 120, 26, 35, 160, QStringLiteral("Idade:"), QStringLiteral("IDADE"));
    campos.campo(pac, 6, 40, 52, w - 70, QStringLiteral("Endereço:"), QStringLiteral("ENDERECO"));
    report::Band* det = addBand(report::BandType::Detail, px(15));
    det->name = QStringLiteral("Itens");
    // Each column starts where the one before ends: 75 + 85 = 160 and 160 + 320 = 480, with the
    // last taking the rest of the width. Changing a width means shifting the starts after it.
    const qreal xs[] = {0, 45, 75, 160, 480};
    const qreal ws[] = {45, 30, 85, 320, w - 480};
    for (int i = 0; i < 5; ++i)
        linha_ << TextoFicha(det, xs[i], 1, ws[i], QString(), 8);
    det->beforePrint = [this](report::Band&, bool&) {
        // With no current item, as in an attendance without services, there is no row to read and
        // indexing would go out of bounds.
        if (atual_ >= itens_.size())
            return;
        const QVariantMap& l = itens_[atual_];
        int i = 0;
        // The order must match the labels of linha_, and five names go with five labels. A_NOME
        // here is the professional, since the query renames the service's own A_NOME to
        // NOMEPROCEDIMENTO.
        for (const char* c : {"HORA", "GRUPOSUS", "CODIGOAMB", "NOMEPROCEDIMENTO", "A_NOME"})
            linha_[i++]->caption = ValorFicha(l.value(QString::fromLatin1(c)));
    };
    report::Band* fim = addBand(report::BandType::Summary, px(70));
    fim->name = QStringLiteral("Rodape");
    campos.campo(fim, 0, 8, 30, 80, QStringLiteral("CID:"), QStringLiteral("A_CID"));
    campos.campo(fim, 150, 8, 75, 80, QStringLiteral("Data Entrega:"), QStringLiteral("DATAENTREGA"));
    campos.campo(fim, 0, 24, 65, 260, QStringLiteral("Profissional:"), QStringLiteral("MEDICO"));
    campos.campo(fim, 340, 24, 40, 180, QStringLiteral("Grupo:"), QStringLiteral("GRUPO"));
    campos.campo(fim, 0, 40, 55, 260, QStringLiteral("Atendente:"), QStringLiteral("ATENDENTE"));
}

void TFicha_CPS5::PreencheImpresso(const DadosFicha& d)
{
    // The form is kept between prints, so the previous attendance's items must go first.
    itens_.clear();
    // The left joins keep an item whose service or professional has no match; it prints with those
    // columns empty. Ordering by date before time keeps items of a stay past midnight in sequence,
    // although only the time is printed.
    for (const QVariantMap& l :
         LinhasFicha(QStringLiteral("SELECT CPS2.HORA, CPS2.GRUPOSUS, CPS2.CODIGOAMB, SUBSTRING(SERVICOS.A_NOME FROM 1 FOR 70) "
                                    "AS NOMEPROCEDIMENTO, MEDICOS.A_NOME FROM CPS2 "
                                    "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV) "
                                    "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS2.A_MEDICOS) "
                                    "WHERE CPS2.CODIGOCPS2 = :C ORDER BY CPS2.DATA, CPS2.HORA"),
                     {{QStringLiteral("C"), d.codigocps}}))
        itens_.push_back(l);
    atual_ = 0;
    campos.poe(QStringLiteral("NOME"), d.cps("A_NOME"));
    campos.poe(QStringLiteral("CODIGOPAC"), d.cps("CODIGOPAC"));
    campos.poe(QStringLiteral("NASC"), d.pac("NASC"));
    // A null birth date is passed on as an invalid QDate, leaving that case to IdadeImpressao.
    const QVariant nasc = d.paciente.value(QStringLiteral("NASC"));
    campos.poe(QStringLiteral("IDADE"), IdadeImpressao(QDate::currentDate(), nasc.isNull() ? QDate() : nasc.toDate()));
    campos.poe(QStringLiteral("ENDERECO"), EnderecoImpresso(d));
    campos.poe(QStringLiteral("A_CID"), d.cps("A_CID"));
    campos.poe(QStringLiteral("DATAENTREGA"), d.cps("DATAENTREGA"));
    // The left join still yields the professional's name when he has no group.
    const QVariantMap medico = LinhaFicha(
        QStringLiteral("SELECT M.A_NOME, G.A_NOMEGRUPO FROM MEDICOS M LEFT JOIN GRUPOMED G ON (G.A_GRUPOM = M.A_GRUPOM) "
                       "WHERE M.A_MEDICOS = :M"),
        {{QStringLiteral("M"), d.atendimento.value(QStringLiteral("MEDRESP"))}});
    campos.poe(QStringLiteral("MEDICO"), ValorFicha(medico.value(QStringLiteral("A_NOME"))));
    campos.poe(QStringLiteral("GRUPO"), ValorFicha(medico.value(QStringLiteral("A_NOMEGRUPO"))));
    campos.poe(QStringLiteral("ATENDENTE"), AtendenteDoAtendimentoFicha(d));
}
