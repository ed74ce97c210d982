/*
 * Gives the smaller attendance prints their page, their optional heading and footer, and one fixed
 * order of filling. Derived constructors lay out bands with banda() and textos(); Preenche, which
 * they cannot override, calls their PreencheImpresso between clearing the fields and applying the
 * blank-form switch. `campos.valores` is the shared state: derived classes fill its labels and
 * impresso() reads them back.
 */
#include "printing/sheets/xImpressoAtendimento.h"

#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TImpressoAtendimento::TImpressoAtendimento(const QString& titulo, const QString& identificador, bool comCabecalho,
                                           bool saida)
{
    title = titulo;
    page.setPaper(report::Paper::A4);
    previewMinimizeButton = false;
    if (comCabecalho)
        cabecalho = CriaCabecalhoFicha(*this, titulo, saida);
    if (!identificador.isEmpty())
        rodape = CriaRodapeFicha(*this, identificador);
}

qreal TImpressoAtendimento::largura() const
{
    // Dividing by the size of one design pixel turns report units into design pixels. The result
    // follows the page as it is at the call, so paper and orientation must be set first.
    return page.contentWidth() / report::px(1);
}

QString TImpressoAtendimento::impresso(const QString& nome) const
{
    report::Label* l = campos.valores.value(nome);
    return l && l->enabled ? l->caption : QString();
}

void TImpressoAtendimento::Preenche(const DadosFicha& d)
{
    if (cabecalho.banda)
        PreencheCabecalhoFicha(cabecalho, d, true);
    // Undoes the previous run, which may have left values in the labels or, if printed blank, left
    // them off.
    campos.limpa();
    for (report::Label* l : campos.valores)
        l->enabled = true;
    PreencheImpresso(d);
    // Comes after PreencheImpresso so that nothing put there can bring a field back. The captions
    // keep their text and are only switched off, which is why impresso() tests enabled.
    if (branco)
        for (auto it = campos.valores.cbegin(); it != campos.valores.cend(); ++it)
            if (!mantidosEmBranco.contains(it.key()))
                it.value()->enabled = false;
    if (rodape.atendente)
        rodape.atendente->caption = AtendenteAtualFicha();
}

report::Band* TImpressoAtendimento::banda(qreal alturaPx, const char* nome)
{
    report::Band* b = addBand(report::BandType::Detail, report::px(alturaPx));
    b->name = QString::fromLatin1(nome);
    return b;
}

qreal TImpressoAtendimento::textos(report::Band* b, qreal x, qreal y, qreal w, const QStringList& linhas, qreal pontos,
                                   int estilo, qreal passo)
{
    for (const QString& l : linhas) {
        TextoFicha(b, x, y, w, l, pontos, estilo);
        y += passo;
    }
    return y;
}

QString CorRacaImpresso(const QString& cor)
{
    static const std::pair<const char*, const char*> tabela[] = {
        {"P", "PARDO"},   {"B", "BRANCO"},  {"N", "NEGRO"},   {"A", "AMARELA"},   {"I", "INDIGINA"},
        {"S", "SEM INFORMACAO"}, {"1", "1-BRANCA"}, {"2", "2-PRETA"}, {"3", "3-PARDA"}, {"4", "4-AMARELA"},
        {"5", "5-INDIGENA"}, {"9", "9-SEM INFORMAÇÃO"}};
    for (const auto& [codigo, texto] : tabela)
        if (cor == QLatin1String(codigo))
            return QString::fromUtf8(texto);
    return {};
}

QString EnderecoImpresso(const DadosFicha& d)
{
    // The separators are fixed, so empty parts still leave them: with only the city "Salvador" the
    // result is ", ,  - Salvador/".
    return d.pac("ENDERECO").trimmed() + QStringLiteral(", ") + d.pac("NUMERO").trimmed() + QStringLiteral(", ") +
           d.pac("BAIRRO").trimmed() + QStringLiteral(" - ") + d.pac("CIDADE").trimmed() + QStringLiteral("/") +
           d.pac("UF").trimmed();
}
