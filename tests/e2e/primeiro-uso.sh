#!/usr/bin/env bash
# End-to-end test of a new installation's first use, in parts that run apart: each part
# makes its own installation by the steps of scripts/run (or, when it needs a patient's
# attendance of today, takes the one the part "jornada" hands on, where the reception
# registered and booked him through the screens), runs the real program under Xvfb with a
# window manager, driven by primeiro_uso.py through xdotool from the first login and its
# password change (or the login with the new password), and reads back from the database
# (or the prints) what the part did.
#   primeiro-uso.sh <build folder> senha|atalhos|mesas|evolucao|profissionais|notificacao|outros|correio|cadastros|precos|feridas|apoio|tabelas|receita|receita_impressa|jornada|jornada_marcacao|consultorio
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: primeiro-uso.sh <pasta do build> <parte>}" && pwd)
PARTE=${2:?uso: primeiro-uso.sh <pasta do build> <parte>}
cd "$RAIZ"

# Each part searches for its X display from its own number.
case $PARTE in
  senha) tela=110 ;;
  atalhos) tela=130 ;;
  mesas) tela=150 ;;
  profissionais) tela=170 ;;
  outros) tela=190 ;;
  receita) tela=210 ;;
  receita_impressa) tela=220 ;;
  cadastros) tela=230 ;;
  apoio) tela=250 ;;
  notificacao) tela=270 ;;
  correio) tela=290 ;;
  feridas) tela=310 ;;
  jornada) tela=330 ;;
  jornada_marcacao) tela=340 ;;
  precos) tela=370 ;;
  evolucao) tela=390 ;;
  consultorio) tela=590 ;;
  tabelas) tela=690 ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac
source tests/e2e/instalacao-de-teste.sh
# The physician's desk, and the parts that open the desks on a patient's attendance of
# today, take the installation the journey's part hands on, with the patient it
# registered and the attendance it registered from his booking.
case $PARTE in
  consultorio | receita | mesas | evolucao | profissionais | notificacao | outros | correio | cadastros | precos | feridas | apoio | tabelas)
    e2e_retoma "$BUILD_DIR" "$tela" jornada ;;
  jornada_marcacao) e2e_retoma "$BUILD_DIR" "$tela" jornada_cadastro ;;
  receita_impressa) e2e_retoma "$BUILD_DIR" "$tela" receita_marcada ;;
  *) e2e_prepara "$BUILD_DIR" "$tela" ;;
esac

inicio=$SECONDS
case $PARTE in
  senha)
    e2e_sessao primeiro senha "$INICIAL" "$NOVA"
    echo "[e2e] primeiro uso: $((SECONDS - inicio)) s"
    e2e_confere_saidas 1
    echo "[e2e] LOGUSUARIO e USUARIOS conferem depois da saída com 'Sim'"
    # The next start: the new password, no change asked, ended by SIGTERM; the logout is
    # recorded all the same.
    inicio=$SECONDS
    e2e_sessao sinal sinal "$NOVA"
    echo "[e2e] segundo uso: $((SECONDS - inicio)) s"
    e2e_confere_saidas 2
    echo "[e2e] LOGUSUARIO e USUARIOS conferem depois do sinal"
    ;;
  atalhos)
    e2e_sessao "$PARTE" "$PARTE" "$INICIAL" "$NOVA"
    echo "[e2e] $PARTE: $((SECONDS - inicio)) s"
    e2e_confere_saidas 1
    ;;
  mesas | evolucao | profissionais | notificacao | outros | correio | cadastros | precos | feridas | apoio | tabelas)
    WS_E2E_PACIENTE=$NOME WS_E2E_ATENDIMENTO=$codigocps E2E_ROTEIRO=primeiro_uso.py \
      e2e_sessao "$PARTE" "$PARTE" "" "$NOVA"
    echo "[e2e] $PARTE: $((SECONDS - inicio)) s"
    e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
    ;;
  receita | receita_impressa)
    source tests/e2e/receita.sh
    ;;
  jornada | jornada_marcacao)
    source tests/e2e/jornada.sh
    ;;
  consultorio)
    source tests/e2e/consultorio.sh
    ;;
esac
