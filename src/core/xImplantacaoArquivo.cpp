// The set-up file as lines of sections (xImplantacao.h).
#include "core/xImplantacao.h"
#include "core/xImplantacaoCEP.h"
#include "core/xImplantacaoCID.h"
#include "core/xImplantacaoClientes.h"
#include "core/xImplantacaoGuias.h"
#include "core/xImplantacaoLaboratorio.h"
#include "core/xImplantacaoPlanos.h"
#include "core/xImplantacaoPrecos.h"
#include "core/xImplantacaoUsuarios.h"

QStringList SecoesImplantacao()
{
    // Plans before the prices and guide numbers that name them, procedures before the
    // slots that book them and the laboratory codes of their exams; departments before the
    // users in them, plans before their customers.
    return QStringList{QStringLiteral("grupos"), QStringLiteral("especialidades"), QStringLiteral("tabelas")} +
           SecoesImplantacaoPlanos() + QStringList{QLatin1String(SecaoImplantacaoGuias)} +
           QStringList{QStringLiteral("tratamentos"), QStringLiteral("alas"),     QStringLiteral("leitos"),
                       QStringLiteral("unidades"),    QStringLiteral("produtos"), QStringLiteral("kits"),
                       QStringLiteral("centros de custo"), QStringLiteral("estoques"), QStringLiteral("saldos"),
                       QLatin1String(SecaoImplantacaoCID), QLatin1String(SecaoImplantacaoCEP)} +
           SecoesImplantacaoPrecos() +
           QStringList{QLatin1String(SecaoImplantacaoLaboratorio), QStringLiteral("horarios")} +
           SecoesImplantacaoUsuarios() + QStringList{QLatin1String(SecaoImplantacaoClientes)};
}

LeituraImplantacao LeArquivoImplantacao(const QString& texto)
{
    LeituraImplantacao r;
    QString secao;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas.at(i).trimmed();
        const int numero = i + 1;
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        if (linha.startsWith(QLatin1Char('['))) {
            const QString nome = linha.endsWith(QLatin1Char(']')) ? linha.mid(1, linha.size() - 2).trimmed().toLower()
                                                                   : QString();
            if (!SecoesImplantacao().contains(nome)) {
                r.erros.emplace_back(numero, QStringLiteral("seção desconhecida %1 (use %2)")
                                                 .arg(linha, SecoesImplantacao().join(QStringLiteral(", "))));
                secao.clear();
                continue;
            }
            secao = nome;
            continue;
        }
        if (secao.isEmpty()) {
            r.erros.emplace_back(numero, QStringLiteral("linha fora de uma seção: %1").arg(linha));
            continue;
        }
        LinhaImplantacao l{numero, secao, {}};
        for (const QString& campo : linha.split(QLatin1Char('|')))
            l.campos << campo.trimmed();
        r.linhas.push_back(std::move(l));
    }
    return r;
}
