#pragma once

// Wires the message templates into the application.
void registerTemplatesFeature();
