#pragma once

// Registers the pages of "/agent-setup" and "/linkedin-agent-configuration"
// with the bindings that put their controllers in the locator.
void registerAgentSetupPages();
