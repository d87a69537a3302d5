#pragma once
// Numbering of the internal blocks (TbQuadraInterna): blocks are numbered
// within their sector (a neighbourhood), from "100" upward, three digits.
//
// Two workstations adding a block to one sector at the same time must not
// both take the same number: the numbering of a sector is held by a claim
// (TravaRotina, one per sector) from the moment the number is read until the
// block is written (or given up), so the second workstation reads the number
// after the first one's block is in the table.

#include "core/TravaRotina.h"

#include <QString>
#include <memory>

// The greatest block number a sector can have.
constexpr int UltimaQuadraInterna = 999;

// The number a new block of the sector takes: the highest number of the
// sector plus one ("100" for a sector without blocks), three digits; "" when
// the sector already has block 999. A failed query throws ErroExecucao.
QString ProximaQuadraInterna(const QString& setor);

// Holds the numbering of one sector's blocks while it lives (the sector's
// claim). A claim another workstation keeps longer than the wait is not
// obtained: the block is then numbered without it, and the table's key still
// refuses a number taken twice.
class TravaNumeracaoQuadra {
public:
    explicit TravaNumeracaoQuadra(const QString& setor, int esperaSegundos = 20);
    ~TravaNumeracaoQuadra();
    TravaNumeracaoQuadra(const TravaNumeracaoQuadra&) = delete;
    TravaNumeracaoQuadra& operator=(const TravaNumeracaoQuadra&) = delete;

    bool obtida() const;
    // The name of the sector's claim.
    static QString nome(const QString& setor);

private:
    std::unique_ptr<TravaRotina> trava_;
};
