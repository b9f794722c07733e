#pragma once

class DetailScreenRegistry;

// The detail screens of this feature, handed to the main window's registry.
void addCreationDetailScreens(DetailScreenRegistry& registry);
