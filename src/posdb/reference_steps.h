#pragma once

#include "posdb/copy_step.h"

namespace tillsetup {

// The copy steps of the shop's reference data, as data for the table copier.
[[nodiscard]] CopyStep DevisesStep();
[[nodiscard]] CopyStep CaissieresStep();
[[nodiscard]] CopyStep ConfCaisseStep();
[[nodiscard]] CopyStep TvaStep();
[[nodiscard]] CopyStep RayonStep();
[[nodiscard]] CopyStep ConditionsStep();
[[nodiscard]] CopyStep RemiseStep();
[[nodiscard]] CopyStep CivilitesStep();
[[nodiscard]] CopyStep CvTypeStep();

// The price lookup table. POS versions from 7200 on also get the publication date.
[[nodiscard]] bool hasPublicationDate(const std::string& posVersionCode);
[[nodiscard]] CopyStep AppelPrixStep(bool publicationDate);
[[nodiscard]] CopyStep ProduitsLiesStep();
[[nodiscard]] CopyStep AppromoStep();

}  // namespace tillsetup
