/*
 * Nests a sorted list of codes in one pass: a shared cursor moves forward, and each level takes
 * codes of its own length until another length hands control back.
 */
#include "consultation/cid/xArvoreCid.h"

namespace {
namespace WS_UNIDADE {

struct Leitura {
    const std::vector<std::pair<QString, QString>>& codigos;
    size_t i = 0;
    // Valid only while `i` is inside the list; callers test that first.
    int comprimento() const { return int(codigos[i].first.trimmed().size()); }
    NoArvoreCid no() const
    {
        return {codigos[i].first.trimmed() + QStringLiteral(" - ") + codigos[i].second, {}};
    }
};

// With levels {3, 4}, the codes A00, A000, A001, A01 give A00 with two children, then A01 beside
// it.
void preencheNivel(Leitura& l, NoArvoreCid& pai, const std::vector<int>& niveis, size_t k)
{
    while (l.i < l.codigos.size() && l.comprimento() == niveis[k]) {
        NoArvoreCid filho = l.no();
        // Advances before descending, so the children start at the next code.
        ++l.i;
        if (k + 1 < niveis.size())
            preencheNivel(l, filho, niveis, k + 1);
        pai.filhos.push_back(std::move(filho));
    }
}

}  // namespace WS_UNIDADE
}  // namespace

std::vector<NoArvoreCid> MontaArvoreCid(const std::vector<std::pair<QString, QString>>& codigos)
{
    namespace d = WS_UNIDADE;
    std::vector<NoArvoreCid> raizes;
    d::Leitura l{codigos};
    while (l.i < codigos.size()) {
        if (l.comprimento() != 1) {
            ++l.i;
            continue;
        }
        NoArvoreCid raiz = l.no();
        ++l.i;
        const bool grupos = l.i < codigos.size() && l.comprimento() == 2;
        d::preencheNivel(l, raiz, grupos ? std::vector<int>{2, 3, 4} : std::vector<int>{3, 4}, 0);
        raizes.push_back(std::move(raiz));
    }
    return raizes;
}
